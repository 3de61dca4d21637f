// Reading Windows resources as the tests look at them: from the .res file the
// resource compiler writes, and from the resource section of a finished .exe,
// where Explorer and the loader find them. Both give the same list, so one set
// of checks serves either.
#pragma once

#include "little_endian.h"

#include <algorithm>
#include <optional>

namespace tremvik::test {

constexpr unsigned rt_icon = 3;
constexpr unsigned rt_group_icon = 14;
constexpr unsigned rt_version = 16;
constexpr unsigned rt_manifest = 24;

inline std::size_t align4(std::size_t n) {
  return (n + 3) & ~std::size_t{3};
}

// Reads a UTF-16 string of `units` units, or up to its terminating zero when
// no count is given; the texts of these resources are all ASCII, and anything
// else fails the test.
inline std::string read_ascii_utf16(const Bytes &bytes, std::size_t &at,
                                    std::optional<std::size_t> units = std::nullopt) {
  std::string text;
  for (std::size_t i = 0; units ? i < *units : true; ++i, at += 2) {
    const unsigned c = u16(bytes, at);
    if (!units && c == 0) {
      break;
    }
    if (c >= 0x80) {
      throw std::runtime_error("unexpected non-ASCII text in a resource");
    }
    text += static_cast<char>(c);
  }
  if (!units) {
    at += 2;
  }
  return text;
}

// A resource's type or name: a number, or a string kept here in ASCII.
struct Id {
  std::optional<unsigned> number;
  std::string text;
};

struct Resource {
  Id type;
  Id name;
  unsigned language;
  Bytes data;
};

inline Id read_res_id(const Bytes &bytes, std::size_t &at) {
  if (u16(bytes, at) == 0xffff) {
    const unsigned number = u16(bytes, at + 2);
    at += 4;
    return {number, {}};
  }
  return {std::nullopt, read_ascii_utf16(bytes, at)};
}

inline Bytes slice(const Bytes &bytes, std::size_t at, std::size_t size) {
  if (at > bytes.size() || bytes.size() - at < size) {
    throw std::out_of_range("resource data lies past the end");
  }
  return Bytes(bytes.begin() + at, bytes.begin() + at + size);
}

// A .res file is a row of resources, each a header and its data, both padded
// to four bytes; it opens with an empty resource that marks the format.
inline std::vector<Resource> read_res_resources(const Bytes &res) {
  std::vector<Resource> resources;
  for (std::size_t at = 0; at < res.size();) {
    const std::uint32_t data_size = u32(res, at);
    const std::uint32_t header_size = u32(res, at + 4);
    std::size_t field = at + 8;
    Resource resource;
    resource.type = read_res_id(res, field);
    resource.name = read_res_id(res, field);
    field = align4(field);
    resource.language = u16(res, field + 6);
    const std::size_t data = at + header_size;
    resource.data = slice(res, data, data_size);
    if (data_size != 0) {
      resources.push_back(std::move(resource));
    }
    at = align4(data + data_size);
  }
  return resources;
}

// The headers of a PE file (PE32 for 32-bit, PE32+ for 64-bit Windows) as far
// as these tests need them.
struct PeImage {
  unsigned machine;   // 0x14c for x86, 0x8664 for x86-64
  unsigned subsystem; // 2 for a windowed program, 3 for a console one
  std::uint32_t resource_rva;
  std::uint32_t resource_size;
  struct Section {
    std::uint32_t rva, virtual_size, file_offset, file_size;
  };
  std::vector<Section> sections;

  // Where the byte at a relative virtual address lies in the file.
  std::size_t file_offset(std::uint32_t rva) const {
    for (const Section &s : sections) {
      if (rva >= s.rva && rva - s.rva < std::max(s.virtual_size, s.file_size)) {
        if (rva - s.rva >= s.file_size) {
          throw std::out_of_range("address lies in a section's uninitialised tail");
        }
        return s.file_offset + (rva - s.rva);
      }
    }
    throw std::out_of_range("address lies in no section");
  }
};

inline PeImage read_pe_headers(const Bytes &exe) {
  if (u16(exe, 0) != 0x5a4d) {
    throw std::runtime_error("not an executable: no MZ header");
  }
  const std::size_t pe = u32(exe, 0x3c);
  if (u32(exe, pe) != 0x00004550) {
    throw std::runtime_error("no PE signature");
  }
  const std::size_t coff = pe + 4;
  const std::size_t optional = coff + 20;
  PeImage image;
  image.machine = u16(exe, coff);
  const unsigned magic = u16(exe, optional);
  if (magic != 0x10b && magic != 0x20b) {
    throw std::runtime_error("neither PE32 nor PE32+");
  }
  image.subsystem = u16(exe, optional + 68);
  // The data directories follow the fields whose width differs between the
  // two formats; the third one locates the resources.
  const std::size_t directories = optional + (magic == 0x20b ? 112 : 96);
  const std::size_t directory_count = u32(exe, directories - 4);
  if (directory_count < 3) {
    throw std::runtime_error("no resource directory entry");
  }
  image.resource_rva = u32(exe, directories + 2 * 8);
  image.resource_size = u32(exe, directories + 2 * 8 + 4);
  const unsigned section_count = u16(exe, coff + 2);
  const std::size_t section_table = optional + u16(exe, coff + 16);
  for (unsigned i = 0; i < section_count; ++i) {
    const std::size_t at = section_table + 40 * i;
    image.sections.push_back(
        {u32(exe, at + 12), u32(exe, at + 8), u32(exe, at + 20), u32(exe, at + 16)});
  }
  return image;
}

// The resource section is a tree of three levels, type, name and language;
// offsets inside it count from its start, the data of a leaf is found by its
// virtual address.
inline std::vector<Resource> read_pe_resources(const Bytes &exe) {
  const PeImage image = read_pe_headers(exe);
  if (image.resource_rva == 0) {
    return {};
  }
  const std::size_t base = image.file_offset(image.resource_rva);
  constexpr std::uint32_t high_bit = 0x80000000u;

  const auto read_id = [&](std::uint32_t field) -> Id {
    if (field & high_bit) {
      std::size_t at = base + (field & ~high_bit);
      const std::size_t units = u16(exe, at);
      at += 2;
      return {std::nullopt, read_ascii_utf16(exe, at, units)};
    }
    return {field, {}};
  };
  // Calls visit(id, offset field) for each entry of the directory at `at`.
  const auto for_each_entry = [&](std::size_t at, auto &&visit) {
    const unsigned count = u16(exe, at + 12) + u16(exe, at + 14);
    for (unsigned i = 0; i < count; ++i) {
      const std::size_t entry = at + 16 + 8 * i;
      visit(read_id(u32(exe, entry)), u32(exe, entry + 4));
    }
  };
  const auto subdirectory = [&](std::uint32_t field) {
    if (!(field & high_bit)) {
      throw std::runtime_error("resource tree is shallower than type, name, language");
    }
    return base + (field & ~high_bit);
  };

  std::vector<Resource> resources;
  for_each_entry(base, [&](const Id &type, std::uint32_t names) {
    for_each_entry(subdirectory(names), [&](const Id &name, std::uint32_t languages) {
      for_each_entry(subdirectory(languages), [&](const Id &language, std::uint32_t leaf) {
        if ((leaf & high_bit) || !language.number) {
          throw std::runtime_error("resource tree is deeper than type, name, language");
        }
        const std::size_t entry = base + leaf;
        const Bytes data = slice(exe, image.file_offset(u32(exe, entry)), u32(exe, entry + 4));
        resources.push_back({type, name, *language.number, data});
      });
    });
  });
  return resources;
}

// Either kind of file, told apart by its first bytes.
inline std::vector<Resource> read_resources(const std::filesystem::path &path) {
  const Bytes bytes = read_file(path);
  return bytes.size() >= 2 && u16(bytes, 0) == 0x5a4d ? read_pe_resources(bytes)
                                                      : read_res_resources(bytes);
}

inline std::vector<const Resource *> of_type(const std::vector<Resource> &all, unsigned type) {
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
    return value.empty() ? std::string{} : read_ascii_utf16(value, at);
  }
};

inline VersionNode read_version_node(const Bytes &bytes, std::size_t at) {
  const std::size_t end = at + u16(bytes, at);
  const unsigned value_length = u16(bytes, at + 2);
  VersionNode node;
  node.is_text = u16(bytes, at + 4) == 1;
  std::size_t field = at + 6;
  node.key = read_ascii_utf16(bytes, field);
  field = align4(field);
  // The length of a text value counts UTF-16 units, of a binary one bytes.
  const std::size_t value_bytes = node.is_text ? 2 * value_length : value_length;
  node.value = slice(bytes, field, value_bytes);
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

} // namespace tremvik::test
