// The tests' way to the application object's driver components and beam-forming library, which only
// core reaches: the tests of core put in components of their own, whose answers the simulator does not
// give.
#pragma once

#include "core/App.h"

namespace zelk::test {

struct AppComponents {
    static Components& Of(CZelkCPLApp& app) { return app.m_components; }
    static std::unique_ptr<CAndraApi>& BeamFormingOf(CZelkCPLApp& app) { return app.m_andra; }
};

inline Components& ComponentsOf(CZelkCPLApp& app) {
    return AppComponents::Of(app);
}

inline std::unique_ptr<CAndraApi>& BeamFormingOf(CZelkCPLApp& app) {
    return AppComponents::BeamFormingOf(app);
}

}  // namespace zelk::test
