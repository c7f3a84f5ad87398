// Control ids of the general pages.
#pragma once
