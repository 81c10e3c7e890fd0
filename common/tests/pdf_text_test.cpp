// SPDX-License-Identifier: GPL-3.0-or-later
// The text of printed PDF files: CJK radicals named in a font's ToUnicode map become the
// ideographs they stand for, in the map and in a whole file, which is mended by an update
// appended to it; files this cannot read are left alone.
#include "common/pdf_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace common {
namespace {

TEST(PdfTextTest, RadicalsStandForTheirIdeographs) {
  const struct {
    char32_t c, expected;
  } cases[] = {
      {0x2F29, U'小'},   // KANGXI RADICAL SMALL
      {0x2F47, U'日'},   // KANGXI RADICAL SUN
      {0x2F00, U'一'},   // KANGXI RADICAL ONE, the first of its block
      {0x2FD5, U'龠'},   // KANGXI RADICAL FLUTE, the last
      {0x2EDA, U'页'},   // CJK RADICAL C-SIMPLIFIED LEAF: no decomposition, an equivalent ideograph
      {0x2E90, U'尢'},   // CJK RADICAL LAME THREE
      {0x2E9F, U'母'},   // CJK RADICAL MOTHER: a decomposition
      {0x2E9A, 0x2E9A},  // unassigned
      {U'小', U'小'},   {U'A', U'A'}, {0x3000, 0x3000},
  };
  for (const auto& c : cases) EXPECT_EQ(IdeographOfRadical(c.c), c.expected) << std::hex << uint32_t(c.c);
}

std::string Map(const std::string& ranges, const std::string& chars = "") {
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  if (!chars.empty()) map += "1 beginbfchar\n" + chars + "endbfchar\n";
  map += "2 beginbfrange\n" + ranges + "endbfrange\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

TEST(PdfTextTest, AToUnicodeMapNamesTheIdeographs) {
  const struct {
    const char* name;
    std::string map, expected;
  } cases[] = {
      {"an array, as Qt writes it", Map("<0000> <0000> <0000>\n<0001> <0005> [<2F29> <6811> <82D7> <0009> <2EDA> ]\n"),
       Map("<0000> <0000> <0000>\n<0001> <0005> [<5C0F> <6811> <82D7> <0009> <9875> ]\n")},
      {"a run of characters taking in radicals is written out",
       Map("<0000> <0000> <0000>\n<0010> <0012> <2F28>\n<0020> <0021> <0041>\n"),
       Map("<0000> <0000> <0000>\n<0010> <0012> [<5BF8> <5C0F> <5C22> ]\n<0020> <0021> <0041>\n")},
      {"single characters, in lower-case hex", Map("<0000> <0000> <0000>\n", "<0003> <2f00>\n<0004> <0031>\n"),
       Map("<0000> <0000> <0000>\n", "<0003> <4E00>\n<0004> <0031>\n")},
      {"a character of several units (a ligature)", Map("<0001> <0001> [<00662F29>]\n"),
       Map("<0001> <0001> [<00665C0F> ]\n")},
  };
  for (const auto& c : cases) EXPECT_EQ(MendToUnicodeMap(c.map), c.expected) << c.name;

  // Without radicals, or when unreadable, the map stays exactly as it was.
  for (const std::string& map :
       {Map("<0000> <0000> <0000>\n<0001> <0003> [<5C0F> <6811> <82D7> ]\n"), Map("<0001> <0003> [<2F29> <6811> \n"),
        Map("<0001> <0003> /Oops\n"), std::string("no map at all <2F29>")}) {
    EXPECT_EQ(MendToUnicodeMap(map), map);
  }
}

// A PDF file as Qt writes one: numbered objects, a cross-reference table, a trailer.
std::string WritePdf(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t table = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char entry[24];
  for (size_t offset : offsets) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<<\n/Size " + std::to_string(objects.size() + 1) +
         "\n/Info 1 0 R\n/Root 2 0 R\n/ID [<A1B2> <C3D4>]\n>>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  return pdf;
}

std::string Stream(const std::string& data, const std::string& length = "") {
  return "<< /Length " + (length.empty() ? std::to_string(data.size()) : length) + " >>\nstream\n" + data +
         "\nendstream";
}

const std::string kRadicalMap = Map("<0000> <0000> <0000>\n<0001> <0002> [<2F29> <2F47> ]\n");
const std::string kMendedMap = Map("<0000> <0000> <0000>\n<0001> <0002> [<5C0F> <65E5> ]\n");
const std::string kPlainMap = Map("<0000> <0000> <0000>\n<0001> <0002> <0031>\n");

// Two fonts, one map with radicals (its length an object of its own), one without.
std::vector<std::string> Objects(const std::string& map, const std::string& filter = "") {
  return {"<< /Title (sheet) >>",
          "<< /Type /Catalog /Pages 3 0 R >>",
          "<< /Type /Pages /Kids [] /Count 0 >>",
          "<< /Type /Font /Subtype /Type0 /BaseFont /NotoSansCJKsc-Regular /ToUnicode 5 0 R >>",
          filter.empty() ? Stream(map, "6 0 R")
                         : "<< /Length 6 0 R /Filter " + filter + " >>\nstream\n" + map + "\nendstream",
          std::to_string(map.size()),
          "<< /Type /Font /Subtype /Type0 /BaseFont /NotoSerifCJKsc-Bold /ToUnicode 8 0 R >>",
          Stream(kPlainMap)};
}

TEST(PdfTextTest, APdfIsMendedByAnUpdateAppendedToIt) {
  const std::string pdf = WritePdf(Objects(kRadicalMap));
  const std::optional<std::string> mended = MendPdfText(pdf);
  ASSERT_TRUE(mended);
  ASSERT_EQ(mended->substr(0, pdf.size()), pdf) << "the file as written stays";
  const std::string update = mended->substr(pdf.size());
  // Only the map with radicals is written again, under its own number, with its new length.
  EXPECT_NE(update.find("5 0 obj\n<< /Length " + std::to_string(kMendedMap.size()) + " >>\nstream\n" + kMendedMap +
                        "\nendstream\nendobj\n"),
            std::string::npos)
      << update;
  EXPECT_EQ(update.find("8 0 obj"), std::string::npos);
  // Its table points at it; the trailer keeps the document's entries and points at the table before.
  const size_t object = pdf.size() + update.find("5 0 obj");
  char entry[32];
  std::snprintf(entry, sizeof entry, "xref\n5 1\n%010zu 00000 n \n", object);
  EXPECT_NE(update.find(entry), std::string::npos) << update;
  EXPECT_NE(update.find("/Root 2 0 R"), std::string::npos);
  EXPECT_NE(update.find("/ID [<A1B2> <C3D4>]"), std::string::npos);
  EXPECT_NE(update.find("/Prev " + std::to_string(pdf.find("xref\n0 9"))), std::string::npos) << update;
  const size_t table = mended->rfind("xref\n5 1");
  EXPECT_NE(update.find("startxref\n" + std::to_string(table) + "\n%%EOF\n"), std::string::npos);

  // Read again through the new table, the file has nothing left to mend; a third revision
  // (mended again after an edit) drops the second's /Prev for its own.
  EXPECT_FALSE(MendPdfText(*mended));
  std::string edited = *mended;
  edited.replace(object, update.find("endobj", update.find("5 0 obj")) - update.find("5 0 obj"),
                 "5 0 obj\n" + Stream(kRadicalMap) + "\n");
  edited.replace(edited.rfind("xref\n5 1\n") + 9, 10, entry + 9, 10);
  const std::optional<std::string> again = MendPdfText(edited);
  ASSERT_TRUE(again);
  const std::string third = again->substr(edited.size());
  EXPECT_NE(third.find("/Prev " + std::to_string(table) + "\n>>"), std::string::npos) << third;
  EXPECT_EQ(third.find("/Prev", third.find("/Prev") + 1), std::string::npos) << third;
  EXPECT_FALSE(MendPdfText(*again));
}

TEST(PdfTextTest, FilesItCannotReadOrNeedNoMendingAreLeftAlone) {
  const std::string good = WritePdf(Objects(kRadicalMap));
  std::string streamTable = good;
  streamTable.replace(streamTable.rfind("startxref\n") + 10, std::string::npos, "12\n%%EOF\n");
  const struct {
    const char* name;
    std::string pdf;
  } cases[] = {
      {"no radicals", WritePdf(Objects(kPlainMap))},
      {"a compressed map", WritePdf(Objects(kRadicalMap, "/FlateDecode"))},
      {"a cross-reference stream", streamTable},
      {"cut short", good.substr(0, good.size() / 2)},
      {"no table where the file says", good.substr(0, good.rfind("xref\n")) + "startxref\n99999\n%%EOF\n"},
      {"not a PDF", "hello"},
      {"empty", ""},
  };
  for (const auto& c : cases) EXPECT_FALSE(MendPdfText(c.pdf)) << c.name;
}

}  // namespace
}  // namespace common
