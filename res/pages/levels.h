// Control ids of the levels pages.
#pragma once
