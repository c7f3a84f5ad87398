// Resource ids of the applet.
#pragma once

#define IDI_APPLET 128
#define IDR_SILENCE_WAVE 265  // of type "WAVE": the silent stream that runs while a test sound plays

// Window bitmaps of the built-in themes.
#define IDB_BACKGROUND 287
#define IDB_BACKGROUND_GRAPHITE 317
#define IDB_BACKGROUND_SILVER 318
#define IDB_TITLE 358
#define IDB_TITLE_GRAPHITE 355
#define IDB_TITLE_SILVER 359
#define IDB_CLOSE 315
#define IDB_MINIMISE 316
#define IDB_HELP 353
#define IDB_TAB_PLAYBACK_OFF 326
#define IDB_TAB_PLAYBACK_ON 327
#define IDB_TAB_PREFERENCES_OFF 328
#define IDB_TAB_PREFERENCES_ON 329
#define IDB_TAB_RECORD_OFF 330
#define IDB_TAB_RECORD_ON 331

// Jack pictures (type "PNG"): the first of each pair for a jack in drawing states 1 and 2, the second
// for its other states.
#define IDP_JACK_BLACK_1 371
#define IDP_JACK_BLACK_2 372
#define IDP_JACK_GREY_1 373
#define IDP_JACK_GREY_2 374
#define IDP_JACK_BLUE_1 375
#define IDP_JACK_BLUE_2 376
#define IDP_JACK_GREEN_1 377
#define IDP_JACK_GREEN_2 378
#define IDP_JACK_RED_1 379
#define IDP_JACK_RED_2 380
#define IDP_JACK_ORANGE_1 381
#define IDP_JACK_ORANGE_2 382
#define IDP_JACK_YELLOW_1 383
#define IDP_JACK_YELLOW_2 384
#define IDP_JACK_PURPLE_1 385
#define IDP_JACK_PURPLE_2 386
#define IDP_JACK_PINK_1 387
#define IDP_JACK_PINK_2 388
#define IDP_JACK_WHITE_1 389
#define IDP_JACK_WHITE_2 390
#define IDP_JACK_SQUARE_1 391
#define IDP_JACK_SQUARE_2 392
