// Control ids of the jackmap pages.
#pragma once
