// Resource ids of the applet.
#pragma once

#define IDI_APPLET 128
#define IDI_MUTE_ON 210  // the levels page's mute lamp, lit
#define IDI_MUTE_OFF 211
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
#define IDB_LOGO 356
#define IDB_LOGO_HOVER 357

// Glyphs of the skinned controls and the navigation tree.
#define IDB_CHECK_ON 291  // keyed on black, the colour of its top-left pixel
#define IDB_CHECK_OFF 292
#define IDB_RADIO_ON 303  // keyed on magenta
#define IDB_RADIO_OFF 304
#define IDB_TREE_COLLAPSED 335  // black on white, laid over the row with an AND
#define IDB_TREE_EXPANDED 336

// The About box's credits: the hands that drag them, a badge for each technology, the version row's sign.
#define IDCUR_HAND 231
#define IDCUR_GRAB 232
#define IDB_CREDIT_DIGITAL 238
#define IDB_CREDIT_HOME_THEATER 246
#define IDB_CREDIT_MOBILE 247
#define IDB_CREDIT_SOUND_ROOM 248
#define IDB_CREDIT_DIGITAL_LIVE 249
#define IDB_CREDIT_HEADPHONE 250
#define IDB_CREDIT_PRO_LOGIC 251
#define IDB_CREDIT_PRO_LOGIC_X 252
#define IDB_CREDIT_SPEAKER 253
#define IDB_CREDIT_INFORMATION 302
#define IDB_CREDIT_HOME_THEATER_2 366

// Pictures of the pages: the push buttons' face, the speakers (present and absent) and the headphone.
#define IDB_BUTTON_FACE 350
#define IDB_SPEAKER_LARGE 337  // 55 by 90, the front pair of the two-speaker layout
#define IDB_SPEAKER_LARGE_ABSENT 340
#define IDB_SPEAKER 347  // 31 by 49
#define IDB_SPEAKER_ABSENT 348
#define IDB_SPEAKER_SMALL 339  // 20 by 27
#define IDB_SUBWOOFER 338
#define IDB_SUBWOOFER_ABSENT 341
#define IDB_CENTRE_SMALL 344
#define IDB_CENTRE 342
#define IDB_CENTRE_ABSENT 343
#define IDB_HEADPHONE 349

// Icons of the jack menu (32 by 32, keyed on magenta).
#define IDB_MENU_POPUP_ON 266
#define IDB_MENU_POPUP_OFF 267
#define IDB_MENU_DIGITAL 268
#define IDB_MENU_OTHER 269
#define IDB_MENU_HEADPHONE 270
#define IDB_MENU_LINE_IN 271
#define IDB_MENU_LINE_OUT 272
#define IDB_MENU_MICROPHONE 273
#define IDB_MENU_REAR 274
#define IDB_MENU_FRONT 275
#define IDB_MENU_SIDE 276
#define IDB_MENU_CENTRE 277

// Pictures of type "PNG": the beam-forming vendor's badge, its four modes, the default device's mark.
#define IDP_VENDOR 360
#define IDP_BEAM_NONE 361
#define IDP_BEAM_DIRECTIONAL 362
#define IDP_BEAM_SPEAKERPHONE 363
#define IDP_BEAM_VOICE 364
#define IDP_OVERLAY_DEFAULT 368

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

// The surround pages' logo of each surround level (72 by 102, the second home theatre design 72 by 101),
// keyed on magenta.
#define IDB_DOLBY_HOME_THEATER 243
#define IDB_DOLBY_MASTER_STUDIO 244
#define IDB_DOLBY_SOUND_ROOM 245
#define IDB_DOLBY_HOME_THEATER_2 365
