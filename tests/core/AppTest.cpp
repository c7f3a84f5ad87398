// The application object's life on a thread of the host's.
#include <objbase.h>

#include <gtest/gtest.h>

#include <thread>

#include "core/App.h"

namespace zelk {
namespace {

// The object initialises COM for its thread and undoes only what it did: a host thread that was in the
// multithreaded apartment, where the object's own initialisation fails, keeps its apartment, and a
// thread without COM is left without it.
TEST(AppLife, LeavesTheThreadsComAsItFoundIt) {
    struct Case {
        bool hostApartment;
        HRESULT afterwards;  // of joining the multithreaded apartment once the object has gone
    };
    for (const Case& c : {Case{true, S_FALSE}, Case{false, S_OK}}) {
        HRESULT host = S_OK, afterwards = E_FAIL;
        std::thread thread([&] {
            if (c.hostApartment) host = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            { const CZelkCPLApp app; }
            afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            if (SUCCEEDED(afterwards)) CoUninitialize();
            if (c.hostApartment && SUCCEEDED(host)) CoUninitialize();
        });
        thread.join();
        ASSERT_EQ(host, S_OK);
        EXPECT_EQ(afterwards, c.afterwards) << (c.hostApartment ? "the host's apartment" : "no COM before");
    }
}

}  // namespace
}  // namespace zelk
