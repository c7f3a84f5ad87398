// Control ids of the equalizer pages.
#pragma once
