// Resource ids of the applet.
#pragma once

#define IDI_APPLET 128
