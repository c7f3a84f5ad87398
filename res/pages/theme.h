// Control ids of the theme pages.
#pragma once
