// The index block built entry by entry holds exactly the text the whole-text
// builder makes.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "tools/IndexBlockWriter.h"
#include "tools/IndexText.h"
#include "tools/VepackError.h"

namespace {

std::string Inflate(const std::string& stream, std::size_t length) {
    std::string text(length + 1, '\0');
    uLongf size = uLongf(text.size());
    const int result = uncompress(reinterpret_cast<Bytef*>(&text[0]), &size,
                                  reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size()));
    EXPECT_EQ(result, Z_OK);
    text.resize(size);
    return text;
}

std::vector<vepack::IndexEntry> Entries(int count) {
    std::vector<vepack::IndexEntry> entries;
    for (int i = 0; i < count; ++i) {
        vepack::IndexEntry entry;
        entry.index = i;
        entry.filepos = 1000 + 4096 * i;
        entry.filesourcelen = entry.fileziplen = 17 * i;
        entry.relativepath = i % 3 ? "lang\\\xE7\x9A\xAE\xE8\x82\xA4\\" : "";  // 皮肤
        entry.filename = "f" + std::to_string(i) + (i % 2 ? ".txt" : " \xF0\x9F\x98\x80.dat");  // an emoji
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace

TEST(IndexBlockWriter, StreamsTheTextOfTheWholeTextBuilder) {
    for (int count : {1, 2, 7, 5000}) {
        SCOPED_TRACE(count);
        const std::vector<vepack::IndexEntry> entries = Entries(count);
        for (int level : {1, 6, 12}) {
            vepack::IndexBlockWriter writer(entries.size(), level);
            for (const vepack::IndexEntry& entry : entries) writer.Add(entry);
            writer.Finish();
            const std::string whole = vepack::BuildIndexText(entries);
            EXPECT_EQ(writer.TextLength(), whole.size());
            EXPECT_EQ(Inflate(writer.Stream(), whole.size()), whole) << "level " << level;
        }
    }
}

TEST(IndexBlockWriter, RefusesAnotherNumberOfEntriesThanAnnounced) {
    const std::vector<vepack::IndexEntry> entries = Entries(3);
    vepack::IndexBlockWriter fewer(4, 6);
    for (const vepack::IndexEntry& entry : entries) fewer.Add(entry);
    EXPECT_THROW(fewer.Finish(), vepack::VepackError);
    vepack::IndexBlockWriter more(2, 6);
    for (const vepack::IndexEntry& entry : entries) more.Add(entry);
    EXPECT_THROW(more.Finish(), vepack::VepackError);
}

TEST(IndexBlockWriter, RefusesANameThatIsNotUtf8) {
    vepack::IndexBlockWriter writer(1, 6);
    vepack::IndexEntry entry;
    entry.filename = "bad\xFF";
    EXPECT_THROW(writer.Add(entry), vepack::VepackError);
}
