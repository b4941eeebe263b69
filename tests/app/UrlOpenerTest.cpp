#include <gtest/gtest.h>

#include <string>

#include "app/UrlOpener.h"
#include "game/screens/ExitUI.h"

namespace swish::testing {
namespace {

TEST(UrlOpener, StoreLinksOpenTheGamesPageOnTheDesktopOtherAddressesAsTheyAre) {
  struct Case {
    std::string url, opened;
  };
  const std::string page(ExitUI::PROJECT_PAGE);
  for (const Case& c : {Case{ExitUI::StoreLink(), page}, Case{"market://search?q=swish", page},
                        Case{"https://example.org/a?b=c", "https://example.org/a?b=c"},
                        Case{"mailto:someone@example.org", "mailto:someone@example.org"}})
    EXPECT_EQ(SystemAddress(c.url), c.opened) << c.url;
  // A project page that does not mention the package fails here.
  EXPECT_NE(page.find(ExitUI::PACKAGE_NAME), std::string::npos);
}

}  // namespace
}  // namespace swish::testing
