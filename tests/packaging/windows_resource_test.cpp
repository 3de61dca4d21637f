// The Windows resources as the resource compiler builds them from the
// configured assets/tremvik.rc, or as the finished Tremvik.exe holds them: the
// version block that Explorer shows in the file's properties, and the icon
// group that becomes the executable's icon.
#include "windows_resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "window/program_identity.h"

namespace {

using namespace tremvik::test;

constexpr unsigned chinese_prc = 0x0804;

class WindowsResources : public ::testing::Test {
protected:
  std::vector<Resource> resources = read_resources(TREMVIK_RESOURCE_FILE);
};

// Explorer and resource tools show a resource's language beside it; one in
// another language than the rest (the manifest, in the .exe) reads as a
// leftover of some other program.
TEST_F(WindowsResources, EveryResourceIsChinesePrc) {
  ASSERT_FALSE(resources.empty());
  for (const Resource &resource : resources) {
    EXPECT_EQ(resource.language, chinese_prc)
        << "resource of type " << resource.type.number.value_or(0) << resource.type.text
        << ", name " << resource.name.number.value_or(0) << resource.name.text;
  }
}

// The build's version, 1.00, as the numbers of the fixed version: 1.0.0.0.
constexpr std::uint32_t version_high = static_cast<std::uint32_t>(tremvik::program_version_major)
                                           << 16 |
                                       static_cast<std::uint32_t>(tremvik::program_version_minor);

TEST_F(WindowsResources, FixedVersionIsTheBuildsVersion) {
  const auto versions = of_type(resources, rt_version);
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(versions[0]->language, chinese_prc);
  const VersionNode root = read_version_node(versions[0]->data, 0);
  EXPECT_EQ(root.key, "VS_VERSION_INFO");
  ASSERT_EQ(root.value.size(), 52u) << "a VS_FIXEDFILEINFO";
  EXPECT_EQ(u32(root.value, 0), 0xfeef04bdu) << "signature";
  EXPECT_EQ(u32(root.value, 8), version_high) << "file version, major.minor";
  EXPECT_EQ(u32(root.value, 12), 0u) << "file version .0.0";
  EXPECT_EQ(u32(root.value, 16), version_high) << "product version, major.minor";
  EXPECT_EQ(u32(root.value, 20), 0u) << "product version .0.0";
  EXPECT_EQ(u32(root.value, 36), 0x00000001u) << "file type: an application";
}

TEST_F(WindowsResources, StringsAreInTheChinesePrcUnicodeTable) {
  const auto versions = of_type(resources, rt_version);
  ASSERT_EQ(versions.size(), 1u);
  const VersionNode root = read_version_node(versions[0]->data, 0);

  const VersionNode *strings = root.child("StringFileInfo");
  ASSERT_NE(strings, nullptr);
  ASSERT_EQ(strings->children.size(), 1u) << "one language only";
  const VersionNode &table = strings->children[0];
  EXPECT_EQ(table.key, "080404B0");
  std::map<std::string, std::string> values;
  for (const VersionNode &value : table.children) {
    EXPECT_TRUE(value.is_text) << value.key;
    values[value.key] = value.text();
  }
  const std::string name = tremvik::program_name;
  const std::string version = tremvik::program_version;
  const std::map<std::string, std::string> expected{{"CompanyName", tremvik::program_publisher},
                                                    {"FileDescription", name},
                                                    {"FileVersion", version},
                                                    {"InternalName", name},
                                                    {"OriginalFilename", name + ".exe"},
                                                    {"ProductName", name},
                                                    {"ProductVersion", version}};
  EXPECT_EQ(values, expected);

  const VersionNode *variables = root.child("VarFileInfo");
  ASSERT_NE(variables, nullptr);
  const VersionNode *translation = variables->child("Translation");
  ASSERT_NE(translation, nullptr);
  ASSERT_EQ(translation->value.size(), 4u);
  EXPECT_EQ(u16(translation->value, 0), chinese_prc);
  EXPECT_EQ(u16(translation->value, 2), 1200u) << "code page: UTF-16";
}

// The group lists the images; each must name an icon resource of the size
// and depth it claims.
TEST_F(WindowsResources, IconGroupHoldsTheNineImages) {
  const auto groups = of_type(resources, rt_group_icon);
  ASSERT_EQ(groups.size(), 1u);
  const Bytes &group = groups[0]->data;
  ASSERT_EQ(u16(group, 2), 1u) << "an icon group";
  const unsigned count = u16(group, 4);

  std::map<unsigned, const Resource *> icons;
  for (const Resource *icon : of_type(resources, rt_icon)) {
    ASSERT_TRUE(icon->name.number.has_value());
    icons[*icon->name.number] = icon;
  }
  std::multiset<std::pair<unsigned, unsigned>> found;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t at = 6 + 14 * i;
    const unsigned size = u8(group, at);
    const unsigned bits = u16(group, at + 6);
    found.insert({size, bits});
    const auto icon = icons.find(u16(group, at + 12));
    ASSERT_NE(icon, icons.end()) << "image " << i << " names no icon resource";
    const Bytes &image = icon->second->data;
    EXPECT_EQ(image.size(), u32(group, at + 8));
    EXPECT_EQ(u32(image, 4), size) << "bitmap width";
    EXPECT_EQ(u16(image, 14), bits) << "bitmap depth";
  }
  const std::multiset<std::pair<unsigned, unsigned>> expected{
      {48, 4}, {48, 8}, {48, 32}, {32, 4}, {32, 8}, {32, 32}, {16, 4}, {16, 8}, {16, 32}};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(icons.size(), 9u);
}

} // namespace
