// Control ids of the microphone pages.
#pragma once
