// Every scenario of the shared table, played on the real window through the
// dialog manager, as the form's own tests play it on a fake face.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/win32/window_fixture.h"
#include "tests/window/scenarios/scenario.h"

namespace tremvik::scenario {
// A failing case names its scenario by title, not by its bytes.
void PrintTo(const Scenario &scenario, std::ostream *out) {
  *out << scenario.title << ": " << scenario.keys;
}
} // namespace tremvik::scenario

namespace tremvik::win32 {
namespace {

class Win32Scenario : public Win32Window, public testing::WithParamInterface<scenario::Scenario> {};

TEST_P(Win32Scenario, ShowsWhatTheScenarioSays) {
  const std::vector<std::string> differences = scenario::play(GetParam(), *driver_);
  EXPECT_TRUE(differences.empty()) << scenario::report(differences);
  if (GetParam().closed) {
    EXPECT_EQ(quit_status(), 0) << "the program ends with status 0";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Win32Scenario, testing::ValuesIn(scenario::scenarios()),
                         [](const testing::TestParamInfo<scenario::Scenario> &info) {
                           return scenario::test_name(info.param, info.index);
                         });

} // namespace
} // namespace tremvik::win32
