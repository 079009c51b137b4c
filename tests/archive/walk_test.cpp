// The walk's rules, which the panel and the batch export share: what a file
// found is, which paths are hidden, and what a walk of an archive's folders
// meets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_walk.h"
#include "archive/walk_rules.h"

namespace {

struct KindCase {
    const char *name;
    long long size;
    int levels_entered;
    int kind;
};

TEST(WalkRules, WhatAFileIsByItsNameSizeAndDepth)
{
    const KindCase cases[] = {
        {"pack.zip", 10, 0, ArchiveToEnter},
        {"PACK.ZIP", 10, 1, ArchiveToEnter},       // one inside an archive
        {"pack.zip", 10, 2, NotArt},               // no third level
        {"logo.ans.zip", 10, 1, ArchiveToEnter},   // an archive's name before art's
        {"logo.ans.zip", 10, 2, AnsiArt},          // and art's when no archive is entered
        {"pack.zip", 0, 0, NotArt},                // an empty one is no archive
        {"pack.zip", -1, 1, ArchiveToEnter},       // a member of unknown size may be one
        {"readme.txt", 0, 0, TextArt},
        {"LOGO.ANS", 10, 2, AnsiArt},
        {"setup.exe", 10, 0, NotArt},
    };
    for (const KindCase &c : cases)
        EXPECT_EQ(file_kind(c.name, c.size, c.levels_entered), c.kind)
            << c.name << " " << c.size << " " << c.levels_entered;
}

TEST(WalkRules, APathIsHiddenByAnyOfItsParts)
{
    const std::pair<const char *, bool> cases[] = {
        {".hidden.ans", true}, {"art/.hidden/x.ans", true}, {"art/sub/.x.ans", true},
        {"art/x.ans", false},  {"a.b/c..d.ans", false},      {"art/x.", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(has_hidden_part(c.first, static_cast<long>(std::string(c.first).size())), c.second) << c.first;
}

// What a walk meets, one member a line: "path entry" for a file in the
// folder, "path entry/" for a sub-folder.
std::vector<std::string> met(const ArchiveListing &listing, const std::string &folder)
{
    std::vector<std::string> lines;
    FolderMember member;
    for (int at = 0; next_folder_member(listing, folder.data(), static_cast<long>(folder.size()), at, member);)
        lines.push_back(std::string(member.path, static_cast<size_t>(member.length)) + " " +
                        std::string(member.path, static_cast<size_t>(member.entry_length)) +
                        (member.in_sub_folder ? "/" : ""));
    return lines;
}

TEST(ArchiveWalk, AFolderMeetsItsEntriesAndTheFilesAreThoseNothingHides)
{
    ArchiveListing listing = {};
    const std::pair<const char *, bool> members[] = {
        {"art/ok.ans", false},   {"art/.hidden/x.ans", false}, {".git/c.ans", false},
        {"top.ans", false},      {"sub", true},                {"only_hidden/.x.ans", false},
        {"art/deep/d.txt", false}, {"artwork.ans", false},     {"art", true},
    };
    for (int i = 0; i < 9; i++)
        ASSERT_TRUE(add_member(listing, members[i].first, static_cast<long>(std::string(members[i].first).size()),
                               1, i, members[i].second, false));

    EXPECT_EQ(met(listing, ""), (std::vector<std::string>{
                                    "art/ok.ans art/", "art/.hidden/x.ans art/", "top.ans top.ans",
                                    "sub sub/", "only_hidden/.x.ans only_hidden/", "art/deep/d.txt art/",
                                    "artwork.ans artwork.ans", "art art/"}));
    EXPECT_EQ(met(listing, "art"), (std::vector<std::string>{"ok.ans ok.ans", "deep/d.txt deep/"}));
    EXPECT_EQ(met(listing, "only_hidden"), std::vector<std::string>{});

    std::vector<std::string> files;
    FolderMember file;
    for (int at = 0; next_visible_file(listing, at, file);)
        files.push_back(std::string(file.path, static_cast<size_t>(file.length)));
    EXPECT_EQ(files, (std::vector<std::string>{"art/ok.ans", "top.ans", "art/deep/d.txt", "artwork.ans"}));
    release_listing(listing);
}

}  // namespace
