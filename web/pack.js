// Packs in the page: what a pack is, told by its first bytes as the native
// host reads it from content, and its members listed as the panel lists a
// folder. The reading is libarchive's (libarchive.js, its WebAssembly in its
// own worker), loaded only when the first pack is opened.

let archiveClass = null;

async function archive() {
  if (!archiveClass) {
    const module = await import('./libarchive/libarchive.js');
    module.Archive.init({ workerUrl: new URL('libarchive/worker-bundle.js', import.meta.url).href });
    archiveClass = module.Archive;
  }
  return archiveClass;
}

function startsWith(bytes, offset, signature) {
  if (bytes.length < offset + signature.length) return false;
  return signature.every((byte, i) => bytes[offset + i] === byte);
}

// Whether the bytes begin as a pack: zip, 7z, RAR, LHA, tar, a tar
// compressed with gzip, bzip2 or xz, or ARJ (which libarchive cannot read:
// it lists as a pack that cannot be read, not as text).
export function looksLikePack(bytes) {
  return startsWith(bytes, 0, [0x60, 0xea]) || startsWith(bytes, 0, [0x50, 0x4b, 0x03, 0x04]) || startsWith(bytes, 0, [0x50, 0x4b, 0x05, 0x06]) ||
    startsWith(bytes, 0, [0x37, 0x7a, 0xbc, 0xaf, 0x27, 0x1c]) ||
    startsWith(bytes, 0, [0x52, 0x61, 0x72, 0x21, 0x1a, 0x07]) ||
    (startsWith(bytes, 2, [0x2d, 0x6c, 0x68]) && bytes[6] === 0x2d) ||
    startsWith(bytes, 257, [0x75, 0x73, 0x74, 0x61, 0x72]) ||
    startsWith(bytes, 0, [0x1f, 0x8b]) || startsWith(bytes, 0, [0x42, 0x5a, 0x68]) ||
    startsWith(bytes, 0, [0xfd, 0x37, 0x7a, 0x58, 0x5a, 0x00]);
}

// A member's path as the panel shows it: `\` separates folders as `/` does,
// and empty parts, `.` and `..` are dropped. Null for a hidden name or one
// that leaves nothing.
export function memberParts(path) {
  const parts = path.replaceAll('\\', '/').split('/').filter(part => part !== '' && part !== '.' && part !== '..');
  if (parts.length === 0 || parts.some(part => part.startsWith('.'))) return null;
  return parts;
}

// The members of a pack that are art by name (isArt), each {parts, size,
// file}; `problem` says why the pack could not be read.
export async function readPack(name, bytes, isArt) {
  try {
    const Archive = await archive();
    const opened = await Archive.open(new File([bytes], name));
    const found = await opened.getFilesArray();
    const members = [];
    for (const { file, path } of found) {
      const parts = memberParts(path + file.name);
      if (parts && file.size > 0 && isArt(parts[parts.length - 1])) members.push({ parts, size: file.size, file });
    }
    return { members, problem: null };
  } catch (error) {
    return { members: [], problem: 'This pack cannot be read' };
  }
}

function samePrefix(parts, folder) {
  return parts.length > folder.length && folder.every((part, i) => parts[i] === part);
}

// The entries of `folder` (an array of parts) as the panel lists them: `..`,
// sub-folders in capitals, art in small letters, sorted by the names shown.
export function listFolder(members, folder) {
  const entries = [{ shown: '..', up: true }];
  const folders = new Set();
  for (const member of members) {
    if (!samePrefix(member.parts, folder)) continue;
    const rest = member.parts.slice(folder.length);
    if (rest.length > 1) folders.add(rest[0]);
    else entries.push({ shown: rest[0].toLowerCase(), member });
  }
  for (const sub of folders) entries.push({ shown: sub.toUpperCase(), folder: [...folder, sub] });
  const encoder = new TextEncoder();
  const key = entry => encoder.encode(entry.shown);
  entries.sort((a, b) => {
    const x = key(a), y = key(b);
    for (let i = 0; i < x.length && i < y.length; i++) if (x[i] !== y[i]) return x[i] - y[i];
    return x.length - y.length;
  });
  return entries;
}

// The member whose path is `path`, or null.
export function findMember(members, path) {
  const parts = memberParts(path);
  if (!parts) return null;
  return members.find(member => member.parts.join('/') === parts.join('/')) || null;
}
