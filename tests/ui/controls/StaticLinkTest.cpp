// The link label: underlined in the link colour from its first paint, and visited only once the shell
// has taken its link.
#include <gtest/gtest.h>

#include "tests/platform/PaintedHost.h"
#include "ui/controls/StaticLink.h"

namespace zelk {
namespace {

using testing::PaintedHost;

TEST(StaticLinkTest, PaintsUnderlinedAndStaysUnvisitedWhenTheShellRefusesTheLink) {
    PaintedHost host;
    CStaticLink link;
    ASSERT_TRUE(link.Create(L"Z:\\no such folder\\no such file.zelk", WS_CHILD | WS_VISIBLE | SS_LEFT,
                            {10, 10, 300, 30}, &host, 1));
    host.Settle();
    LOGFONTW font{};
    ASSERT_TRUE(GetObjectW(link.GetFont(), sizeof font, &font));
    EXPECT_TRUE(font.lfUnderline);
    EXPECT_TRUE(link.GetStyle() & SS_NOTIFY);

    SendMessageW(host.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(1, STN_CLICKED),
                 reinterpret_cast<LPARAM>(link.GetSafeHwnd()));
    EXPECT_EQ(link.m_visited, 0);
    EXPECT_EQ(link.m_link, L"Z:\\no such folder\\no such file.zelk");
}

}  // namespace
}  // namespace zelk
