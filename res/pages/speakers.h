// Control ids of the speakers pages.
#pragma once
