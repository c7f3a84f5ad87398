// zelkplug JACK DEVICE: puts DEVICE (or none) into JACK of the running panel's simulated machine, or,
// with no panel running, into the stored state of the machine that ZELKSIM_MACHINE names.
#include <windows.h>

#include <cwchar>

#include "sim/SimControl.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: zelkplug JACK DEVICE\n");
        return 2;
    }
    const HRESULT result = SimPlugFromOutside(argv[1], argv[2]);
    if (FAILED(result)) {
        std::fwprintf(stderr, L"zelkplug: %ls %ls refused (0x%08lx): unknown jack or device?\n", argv[1],
                      argv[2], static_cast<unsigned long>(result));
        return 1;
    }
    if (result == S_FALSE)
        std::fwprintf(stderr, L"zelkplug: no panel is running; stored for the next start\n");
    return 0;
}
