/*
 * Converts between the bytes of a compiled resource file and a list of ModuleResource. Parsing
 * walks the entries with a Cursor that does no bounds checks of its own reads, so each read comes
 * after a test against the file's size or the end of the current header. Writing builds each
 * header in a separate buffer, because its size has to go in front of it.
 */
#include "platform/resource_file.h"

namespace platform {
namespace {

constexpr uint16_t kMemoryFlags = 0x1030;  // moveable, pure, discardable, as windres writes

class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Offset() const { return offset_; }
  // Subtracting instead of adding keeps a huge count from wrapping, but needs offset_ to be no
  // greater than the size.
  bool Has(size_t count) const { return count <= bytes_.size() - offset_; }
  uint32_t Read32() {
    const uint32_t v = bytes_[offset_] | bytes_[offset_ + 1] << 8 | bytes_[offset_ + 2] << 16 |
                       static_cast<uint32_t>(bytes_[offset_ + 3]) << 24;
    offset_ += 4;
    return v;
  }
  uint16_t Read16() {
    const uint16_t v = static_cast<uint16_t>(bytes_[offset_] | bytes_[offset_ + 1] << 8);
    offset_ += 2;
    return v;
  }
  void Skip(size_t count) { offset_ += count; }

 private:
  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

// A number (0xFFFF, then the number) or a zero-terminated UTF-16 text,
// within the header that ends at `limit`.
bool ReadKey(Cursor* at, size_t limit, ResourceKey* key, std::string* error) {
  if (at->Offset() + 2 > limit) return *error = "resource header cut short", false;
  const uint16_t first = at->Read16();
  if (first == 0xFFFF) {
    if (at->Offset() + 2 > limit) return *error = "resource header cut short", false;
    key->number = at->Read16();
    return true;
  }
  // The unit tested against 0xFFFF is already the first character, so the loop starts from it
  // instead of reading again.
  for (uint16_t unit = first; unit != 0;) {
    if (unit >= 0x80) return *error = "resource name or type is not ASCII", false;
    key->text.push_back(static_cast<char>(unit));
    if (at->Offset() + 2 > limit) return *error = "resource name or type not terminated", false;
    unit = at->Read16();
  }
  return true;
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}
void PutKey(std::vector<uint8_t>* out, const ResourceKey& key) {
  if (!key.IsText()) {
    Put16(out, 0xFFFF);
    Put16(out, key.number);
    return;
  }
  // Going through uint8_t keeps a negative char from being sign-extended into the upper byte.
  for (char c : key.text) Put16(out, static_cast<uint8_t>(c));
  Put16(out, 0);
}
void PadTo4(std::vector<uint8_t>* out) {
  while (out->size() % 4 != 0) out->push_back(0);
}

}  // namespace

// `error` must not be null, as failures write through it directly. Entries parsed before a failure
// stay in *resources.
bool ParseResourceFile(std::span<const uint8_t> file, std::vector<ModuleResource>* resources,
                       std::string* error) {
  Cursor at(file);
  bool first = true;
  while (at.Offset() < file.size()) {
    const size_t start = at.Offset();
    if (!at.Has(8))
      return *error = "resource entry cut short at offset " + std::to_string(start), false;
    const uint32_t data_size = at.Read32();
    const uint32_t header_size = at.Read32();
    // 24 is the two size fields plus the 16 fixed bytes after the keys; testing it first also
    // keeps header_size - 8 from wrapping.
    if (header_size < 24 || !at.Has(header_size - 8))
      return *error = "resource header cut short at offset " + std::to_string(start), false;
    const size_t header_end = start + header_size;
    ModuleResource resource;
    if (!ReadKey(&at, header_end, &resource.type, error) ||
        !ReadKey(&at, header_end, &resource.name, error))
      return false;
    // The fixed fields begin at the next multiple of four after the keys. Type "WAVE" takes 10
    // bytes and a numbered name 4; with the 8 size bytes that is 22, padded to 24, so the header
    // ends at 40. The skip may pass header_end, which the next test catches before anything is
    // read.
    at.Skip((4 - at.Offset() % 4) % 4);
    if (at.Offset() + 16 > header_end)
      return *error = "resource header cut short at offset " + std::to_string(start), false;
    at.Skip(4 + 2);  // data version, memory flags
    resource.language = at.Read16();
    at.Skip(header_end - at.Offset());
    if (!at.Has(data_size))
      return *error = "resource " + resource.name.ToString() + " cut short", false;
    const auto data = file.subspan(at.Offset(), data_size);
    resource.data.assign(data.begin(), data.end());
    at.Skip(data_size);
    // The last entry may lack its padding; the clamp then stops at the file's end, which ends the
    // loop.
    at.Skip(std::min((4 - at.Offset() % 4) % 4, file.size() - at.Offset()));
    // The empty first entry only marks the format.
    const bool marker =
        first && data_size == 0 && !resource.type.IsText() && resource.type.number == 0;
    first = false;
    if (!marker) resources->push_back(std::move(resource));
  }
  return true;
}

std::vector<uint8_t> WriteResourceFile(std::span<const ModuleResource> resources) {
  std::vector<uint8_t> out;
  auto entry = [&](const ResourceKey& type, const ResourceKey& name, uint16_t flags,
                   uint16_t language, std::span<const uint8_t> data) {
    std::vector<uint8_t> header;
    PutKey(&header, type);
    PutKey(&header, name);
    PadTo4(&header);
    Put32(&header, 0);  // data version
    Put16(&header, flags);
    Put16(&header, language);
    Put32(&header, 0);  // version
    Put32(&header, 0);  // characteristics
    Put32(&out, static_cast<uint32_t>(data.size()));
    // The stored size includes the two size fields, which `header` lacks. For the marker entry,
    // two numbered keys and 16 fixed bytes make 24, stored as 32.
    Put32(&out, static_cast<uint32_t>(header.size() + 8));
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), data.begin(), data.end());
    PadTo4(&out);
  };
  entry(ResourceKey(uint16_t{0}), ResourceKey(uint16_t{0}), 0, 0, {});
  for (const ModuleResource& r : resources) entry(r.type, r.name, kMemoryFlags, r.language, r.data);
  return out;
}

}  // namespace platform
