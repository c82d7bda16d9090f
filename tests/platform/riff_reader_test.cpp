// The RIFF reader over memory: tolerant of an oversized RIFF header, strict
// about chunks inside it that are cut short.
#include "platform/riff_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::FourCC;
using platform::RiffChunk;
using platform::RiffReader;

// Builds RIFF images in memory, sound or with wrong sizes, and walks them with the reader. Put32
// writes numbers low byte first, ChunkBytes wraps a body in its header, and Riff joins the chunks
// under one outer header. The tests then descend into the RIFF chunk, descend into a chunk inside
// it, read, and ascend before looking for the next. The reader keeps one position that these calls
// share, so a search only runs forward.
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The size field leaves out the pad byte: "abc" declares 3 but takes 12 bytes, 8 of header, 3 of
// body and 1 of padding. The id must have at least four characters.
std::vector<uint8_t> ChunkBytes(const char* id, const std::string& body) {
  std::vector<uint8_t> out(id, id + 4);
  Put32(&out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2) out.push_back(0);
  return out;
}

// declare_extra changes only the size written in the header, not the bytes that follow: positive
// values promise more than is there, negative ones less.
std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks,
                          int32_t declare_extra = 0) {
  std::vector<uint8_t> inner = {'W', 'A', 'V', 'E'};
  for (const auto& c : chunks) inner.insert(inner.end(), c.begin(), c.end());
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  // The declared size covers "WAVE" and the chunks but not the 8 bytes before them. The sum is
  // signed so that a negative declare_extra works.
  Put32(&out, static_cast<uint32_t>(static_cast<int32_t>(inner.size()) + declare_extra));
  out.insert(out.end(), inner.begin(), inner.end());
  return out;
}

// Reads from the current position to the chunk's end, so it gives the whole body only right after
// the descent.
std::string ReadAll(RiffReader* reader, const RiffChunk& chunk) {
  std::string text(reader->Remaining(chunk), '\0');
  EXPECT_TRUE(reader->Read(chunk, text.data(), static_cast<uint32_t>(text.size())));
  return text;
}

TEST(RiffReader, FindsChunksSkippingOthersAndTheirPadBytes) {
  // "abc" and its pad byte come first: a reader that missed the padding would look for the "fmt "
  // header one byte too early.
  const auto file = Riff({ChunkBytes("odd ", "abc"), ChunkBytes("fmt ", "format"),
                          ChunkBytes("junk", "xx"), ChunkBytes("data", "samples")});
  RiffReader reader(file);
  RiffChunk riff, fmt, data;
  ASSERT_TRUE(reader.DescendRiff(&riff, FourCC("WAVE")));
  EXPECT_EQ(riff.form_type, FourCC("WAVE"));
  ASSERT_TRUE(reader.DescendChunk(&fmt, riff, FourCC("fmt ")));
  EXPECT_EQ(ReadAll(&reader, fmt), "format");
  reader.Ascend(fmt);
  ASSERT_TRUE(reader.DescendChunk(&data, riff, FourCC("data")));
  EXPECT_EQ(data.size, 7u);
  EXPECT_EQ(ReadAll(&reader, data), "samples");
  reader.Ascend(data);
  RiffChunk none;
  EXPECT_FALSE(reader.DescendChunk(&none, riff, FourCC("fmt "))) << "searches on from the position";
}

TEST(RiffReader, RiffDeclaringMoreThanHeldEndsWhereTheBytesEnd) {
  const auto file = Riff({ChunkBytes("fmt ", "format"), ChunkBytes("data", "samples")}, 92);
  RiffReader reader(file);
  RiffChunk riff, data;
  ASSERT_TRUE(reader.DescendRiff(&riff, FourCC("WAVE")));
  EXPECT_EQ(riff.end_offset, file.size());
  ASSERT_TRUE(reader.DescendChunk(&data, riff, FourCC("data")));
  EXPECT_EQ(ReadAll(&reader, data), "samples");
  reader.Ascend(data);
  // Leaving the RIFF chunk goes to its end as limited to the bytes held, not 92 bytes beyond.
  reader.Ascend(riff);
  EXPECT_EQ(reader.Position(), file.size());
}

TEST(RiffReader, ChunkCutShortIsNotEntered) {
  const auto whole = Riff({ChunkBytes("fmt ", "format"), ChunkBytes("data", "samples")});
  // "samples" is odd: its pad byte is the last byte, and missing only that
  // is allowed.
  for (size_t cut = 1; cut <= 1 + 7 + 8; ++cut) {
    // The last 16 bytes are the data chunk's header (8), samples (7) and padding (1). Cuts of 2 to
    // 8 bytes take samples, and 9 to 16 take the header as well, up to the whole chunk.
    auto file = whole;
    file.resize(whole.size() - cut);
    RiffReader reader(file);
    RiffChunk riff, data;
    ASSERT_TRUE(reader.DescendRiff(&riff, FourCC("WAVE")));
    EXPECT_EQ(reader.DescendChunk(&data, riff, FourCC("data")), cut == 1) << "cut by " << cut;
  }
}

TEST(RiffReader, ChunkRunningPastItsParentIsCutShort) {
  // The RIFF header declares less than the chunks inside it need.
  const auto file = Riff({ChunkBytes("data", "samples")}, -4);
  RiffReader reader(file);
  RiffChunk riff, data;
  ASSERT_TRUE(reader.DescendRiff(&riff, FourCC("WAVE")));
  // The RIFF chunk declares 16 bytes and so ends at offset 24, but the body starts at 20 and needs
  // 7 bytes. The file holds them all; the parent's end is what forbids entry.
  EXPECT_FALSE(reader.DescendChunk(&data, riff, FourCC("data")));
}

TEST(RiffReader, ReadsStayInsideTheChunk) {
  const auto file = Riff({ChunkBytes("fmt ", "16byteformat....")});
  RiffReader reader(file);
  RiffChunk riff, fmt;
  ASSERT_TRUE(reader.DescendRiff(&riff, FourCC("WAVE")));
  ASSERT_TRUE(reader.DescendChunk(&fmt, riff, FourCC("fmt ")));
  // Two bytes larger than the chunk, so the oversized request still fits the buffer.
  char buffer[18] = {};
  EXPECT_FALSE(reader.Read(fmt, buffer, 18));
  EXPECT_EQ(reader.Remaining(fmt), 16u) << "a failed read moved the position";
  EXPECT_TRUE(reader.Read(fmt, buffer, 16));
  EXPECT_FALSE(reader.Read(fmt, buffer, 1));
}

TEST(RiffReader, WrongFormOrNoRiffIsNotFound) {
  const auto wave = Riff({ChunkBytes("data", "x")});
  // The first case holds a valid WAVE file and fails only because the loop asks for another form.
  // Eleven bytes are one short of the id, size and form type that open a RIFF file.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"other form", wave},
      {"RIFX",
       [&] {
         auto b = wave;
         std::memcpy(b.data(), "RIFX", 4);
         return b;
       }()},
      {"eleven bytes", std::vector<uint8_t>(wave.begin(), wave.begin() + 11)},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    RiffReader reader(c.bytes);
    RiffChunk riff;
    // Wrapped in std::string to compare the text; two char pointers would compare addresses.
    EXPECT_FALSE(reader.DescendRiff(
        &riff, c.name == std::string("other form") ? FourCC("AVI ") : FourCC("WAVE")))
        << c.name;
  }
}

}  // namespace
