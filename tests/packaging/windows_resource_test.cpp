// The Windows resources as the resource compiler builds them from
// assets/tremvik.rc: the version block that Explorer shows in the file's
// properties, and the icon group that becomes the executable's icon.
#include "little_endian.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace {

using namespace tremvik::test;

constexpr unsigned rt_icon = 3;
constexpr unsigned rt_group_icon = 14;
constexpr unsigned rt_version = 16;
constexpr unsigned chinese_prc = 0x0804;

std::size_t align4(std::size_t n) {
  return (n + 3) & ~std::size_t{3};
}

// A resource's type or name: a number, or a UTF-16 string kept here in ASCII.
struct Id {
  std::optional<unsigned> number;
  std::string text;
};

// Reads a UTF-16 string up to its terminating zero; the texts of these
// resources are all ASCII, and anything else fails the test.
std::string read_ascii_z(const Bytes &bytes, std::size_t &at) {
  std::string text;
  for (unsigned c; (c = u16(bytes, at)) != 0; at += 2) {
    if (c >= 0x80) {
      throw std::runtime_error("unexpected non-ASCII text in a resource");
    }
    text += static_cast<char>(c);
  }
  at += 2;
  return text;
}

Id read_id(const Bytes &bytes, std::size_t &at) {
  if (u16(bytes, at) == 0xffff) {
    const unsigned number = u16(bytes, at + 2);
    at += 4;
    return {number, {}};
  }
  return {std::nullopt, read_ascii_z(bytes, at)};
}

struct Resource {
  Id type;
  Id name;
  unsigned language;
  Bytes data;
};

// A .res file is a row of resources, each a header and its data, both padded
// to four bytes; it opens with an empty resource that marks the format.
std::vector<Resource> read_resources(const Bytes &res) {
  std::vector<Resource> resources;
  for (std::size_t at = 0; at < res.size();) {
    const std::uint32_t data_size = u32(res, at);
    const std::uint32_t header_size = u32(res, at + 4);
    std::size_t field = at + 8;
    Resource resource;
    resource.type = read_id(res, field);
    resource.name = read_id(res, field);
    field = align4(field);
    resource.language = u16(res, field + 6);
    const std::size_t data = at + header_size;
    if (data + data_size > res.size()) {
      throw std::out_of_range("resource data lies past the end");
    }
    resource.data.assign(res.begin() + data, res.begin() + data + data_size);
    if (data_size != 0) {
      resources.push_back(std::move(resource));
    }
    at = align4(data + data_size);
  }
  return resources;
}

std::vector<const Resource *> of_type(const std::vector<Resource> &all, unsigned type) {
  std::vector<const Resource *> found;
  for (const Resource &r : all) {
    if (r.type.number == type) {
      found.push_back(&r);
    }
  }
  return found;
}

// A node of the version block: a key, a value (text or binary) and children.
struct VersionNode {
  std::string key;
  bool is_text = false;
  Bytes value;
  std::vector<VersionNode> children;

  const VersionNode *child(const std::string &name) const {
    for (const VersionNode &c : children) {
      if (c.key == name) {
        return &c;
      }
    }
    return nullptr;
  }
  std::string text() const {
    std::size_t at = 0;
    return value.empty() ? std::string{} : read_ascii_z(value, at);
  }
};

VersionNode read_version_node(const Bytes &bytes, std::size_t at) {
  const std::size_t end = at + u16(bytes, at);
  const unsigned value_length = u16(bytes, at + 2);
  VersionNode node;
  node.is_text = u16(bytes, at + 4) == 1;
  std::size_t field = at + 6;
  node.key = read_ascii_z(bytes, field);
  field = align4(field);
  // The length of a text value counts UTF-16 units, of a binary one bytes.
  const std::size_t value_bytes = node.is_text ? 2 * value_length : value_length;
  if (field + value_bytes > bytes.size()) {
    throw std::out_of_range("version value lies past the end");
  }
  node.value.assign(bytes.begin() + field, bytes.begin() + field + value_bytes);
  for (field = align4(field + value_bytes); field < end;) {
    const std::size_t length = u16(bytes, field);
    if (length == 0) {
      throw std::runtime_error("empty node in the version block");
    }
    node.children.push_back(read_version_node(bytes, field));
    field = align4(field + length);
  }
  return node;
}

class WindowsResources : public ::testing::Test {
protected:
  std::vector<Resource> resources = read_resources(read_file(TREMVIK_RES_FILE));
};

TEST_F(WindowsResources, FixedVersionIsOneZero) {
  const auto versions = of_type(resources, rt_version);
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(versions[0]->language, chinese_prc);
  const VersionNode root = read_version_node(versions[0]->data, 0);
  EXPECT_EQ(root.key, "VS_VERSION_INFO");
  ASSERT_EQ(root.value.size(), 52u) << "a VS_FIXEDFILEINFO";
  EXPECT_EQ(u32(root.value, 0), 0xfeef04bdu) << "signature";
  EXPECT_EQ(u32(root.value, 8), 0x00010000u) << "file version 1.0";
  EXPECT_EQ(u32(root.value, 12), 0u) << "file version .0.0";
  EXPECT_EQ(u32(root.value, 16), 0x00010000u) << "product version 1.0";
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
  const std::map<std::string, std::string> expected{
      {"FileDescription", "Tremvik"},      {"FileVersion", "1.00"},    {"InternalName", "Tremvik"},
      {"OriginalFilename", "Tremvik.exe"}, {"ProductName", "Tremvik"}, {"ProductVersion", "1.00"}};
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
