// Control ids of the devices pages.
#pragma once
