// The finished Tremvik.exe as Windows' loader sees it: an image for the
// processor its build is for, a windowed program (no console opens beside
// it), and an application manifest where the loader looks for one.
#include "windows_resources.h"

#include <gtest/gtest.h>

namespace {

using namespace tremvik::test;

constexpr unsigned subsystem_windows_gui = 2;
// The resource name under which the loader takes a program's own manifest.
constexpr unsigned process_manifest_id = 1;

class Executable : public ::testing::Test {
protected:
  Bytes exe = read_file(TREMVIK_RESOURCE_FILE);
};

TEST_F(Executable, IsAWindowedProgramForItsProcessor) {
  const PeImage image = read_pe_headers(exe);
  EXPECT_EQ(image.machine, unsigned{TREMVIK_EXPECTED_MACHINE});
  EXPECT_EQ(image.subsystem, subsystem_windows_gui);
}

TEST_F(Executable, CarriesOneManifestForTheProcess) {
  const std::vector<Resource> resources = read_pe_resources(exe);
  const auto manifests = of_type(resources, rt_manifest);
  ASSERT_EQ(manifests.size(), 1u);
  EXPECT_EQ(manifests[0]->name.number, process_manifest_id);
  EXPECT_FALSE(manifests[0]->data.empty());
}

} // namespace
