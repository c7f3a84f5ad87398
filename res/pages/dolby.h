// Control ids of the dolby pages.
#pragma once
