#pragma once
// Which names are archives: a pack of art is listed as a folder by its name;
// what it really holds is read from its content when it is entered.

// True when `name` ends, in any case of letters, in .zip, .7z, .rar, .lha,
// .lzh, .arj, .tar, .tgz, .tar.gz, .tar.bz2 or .tar.xz.
bool is_archive_name(const char *name);
