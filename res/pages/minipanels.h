// Control ids of the minipanels pages.
#pragma once
