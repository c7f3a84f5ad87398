// The tests' way to the application object's driver components, which only core reaches: the tests of
// core put in components of their own, whose answers the simulator does not give.
#pragma once

#include "core/App.h"

namespace zelk::test {

struct AppComponents {
    static Components& Of(CZelkCPLApp& app) { return app.m_components; }
};

inline Components& ComponentsOf(CZelkCPLApp& app) {
    return AppComponents::Of(app);
}

}  // namespace zelk::test
