#pragma once
// Archives made in the tests with libarchive's writers: small fixtures with
// exactly the names and bytes a test needs.
#include <string>
#include <vector>

struct FixtureMember {
    std::string path;
    std::string data;
    bool folder = false;
    std::string hard_link = "";   // a tar's hard link to the member of this name (no data)
};

enum FixtureFormat { FixtureZip, FixtureTarGz, FixtureSevenZip, FixtureZipEncrypted, FixtureTar };

// Writes an archive of `members` to `file`; false when libarchive refused.
bool write_archive(const std::string &file, FixtureFormat format, const std::vector<FixtureMember> &members);
// The bytes of a file, and a file of these bytes.
std::string file_bytes(const std::string &file);
void write_bytes(const std::string &file, const std::string &bytes);
// Every `from` in `bytes` becomes `to` (of the same length): names that no
// writer would store, put in afterwards.
std::string replaced(std::string bytes, const std::string &from, const std::string &to);
