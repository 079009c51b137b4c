// The page: a file or a pack dropped, chosen or named by ?art=, shown by the
// module's view on the canvas; a pack's members listed as the panel lists a
// folder. Names and bytes from files reach the page only as text, never as
// markup.
import { keystrokeOf } from './keys.js';
import { findMember, listFolder, looksLikePack, readPack } from './pack.js';

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
const start = document.getElementById('start');
const packView = document.getElementById('pack');
const packName = document.getElementById('pack-name');
const memberList = document.getElementById('members');
const notice = document.getElementById('notice');

// A file dropped or chosen before the module is ready waits for it (and a
// drop never makes the browser leave the page for the file).
let moduleReady;
const ready = new Promise(resolve => { moduleReady = resolve; });
document.getElementById('pick').addEventListener('change', event => {
  const file = event.target.files[0];
  ready.then(() => openFile(file));
});
addEventListener('dragover', event => { event.preventDefault(); document.body.classList.add('over'); });
addEventListener('dragleave', () => document.body.classList.remove('over'));
addEventListener('drop', event => {
  event.preventDefault();
  document.body.classList.remove('over');
  const file = event.dataTransfer.files[0];
  ready.then(() => openFile(file));
});

const keys = [];           // keystrokes for the view, oldest first
const reading = { bytes: new Uint8Array(0), offset: 0 };   // the file the module reads next
let viewing = null;        // the running view's promise
let pack = null;           // {name, members, folder, entries, bar}
let shownSize = null;      // the screen's width and shown height, in its own pixels

// For the tests and the README's figures: pictures drawn, when the first
// was, the time between drawn frames and the module's work in each frame.
const stats = { shown: 0, firstPictureMs: -1, frameTimes: [], workTimes: [] };
window.quinceStats = stats;
let lastShownAt = 0;
let resumedAt = -1;

// The module waits for its next frame: the browser has its thread meanwhile.
function pause(milliseconds) {
  if (resumedAt >= 0) stats.workTimes.push(performance.now() - resumedAt);
  return new Promise(resolve => setTimeout(() => { resumedAt = performance.now(); resolve(); }, milliseconds));
}

function say(text) {
  notice.textContent = text;
}

async function readFont(path, out, capacity) {
  try {
    const name = path.slice(path.lastIndexOf('/') + 1);
    const response = await fetch('fonts/' + encodeURIComponent(name));
    if (!response.ok) return -1;
    const stream = name.endsWith('.gz') ? response.body.pipeThrough(new DecompressionStream('gzip')) : response.body;
    const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
    const length = Math.min(bytes.length, capacity);
    quince.HEAPU8.set(bytes.subarray(0, length), out);
    return length > 0 ? length : -1;
  } catch (error) {
    return -1;
  }
}

// The largest whole multiple of the screen that fits the window.
function fitCanvas(width, height) {
  const scale = Math.max(1, Math.floor(Math.min(innerWidth / width, (innerHeight - 40) / height)));
  shownSize = { width, height };
  canvas.style.width = width * scale + 'px';
  canvas.style.height = height * scale + 'px';
}

function show(pointer, width, height, stretched) {
  const now = performance.now();
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const shownHeight = stretched ? Math.round(width * 3 / 4) : height;
  fitCanvas(width, shownHeight);
  const pixels = new Uint8ClampedArray(quince.HEAPU8.buffer, pointer, width * height * 4);
  context.putImageData(new ImageData(pixels, width, height), 0, 0);
  if (stats.shown === 0) stats.firstPictureMs = now;
  else stats.frameTimes.push(now - lastShownAt);
  lastShownAt = now;
  stats.shown++;
}

// The next `room` bytes of the file being opened, into the module's memory.
function readPart(into, room) {
  const count = Math.min(room, reading.bytes.length - reading.offset);
  quince.HEAPU8.set(reading.bytes.subarray(reading.offset, reading.offset + count), into);
  reading.offset += count;
  return count;
}

const quince = await window.createQuince({
  quinceReadPart: readPart,
  quinceNextKey: () => (keys.length > 0 ? keys.shift() : -1),
  quinceShow: show,
  quincePause: pause,
  quinceReadFont: readFont,
});
const started = await quince.ccall('web_start', 'number', [], [], { async: true });
if (!started) say('The VGA font (fonts/default8x16.psf.gz) could not be loaded.');
else moduleReady();

function isArt(name) {
  return quince.ccall('web_art_kind', 'number', ['string'], [name]) !== 2;
}

function showOnly(element) {
  for (const part of [start, packView, canvas]) part.style.display = part === element ? 'block' : 'none';
}

// Ends the running view: Esc each frame until it has ended (playback and
// the boxes take one each).
async function leaveView() {
  while (viewing) {
    keys.push(0x011b);
    await Promise.race([viewing, new Promise(resolve => setTimeout(resolve, 50))]);
  }
}

async function view(name, bytes) {
  await leaveView();
  say('');
  reading.bytes = bytes;
  reading.offset = 0;
  keys.length = 0;
  showOnly(canvas);
  canvas.focus();
  resumedAt = -1;
  viewing = quince.ccall('web_view', null, ['string'], [name], { async: true });
  await viewing;
  viewing = null;
  if (pack) showPack();
  else showOnly(start);
}

function showPack() {
  showOnly(packView);
  packName.textContent = pack.name + (pack.folder.length ? ' / ' + pack.folder.join(' / ') : '');
  pack.entries = listFolder(pack.members, pack.folder);
  if (pack.bar >= pack.entries.length) pack.bar = pack.entries.length - 1;
  memberList.replaceChildren();
  pack.entries.forEach((entry, index) => {
    const item = document.createElement('li');
    item.textContent = entry.up ? '..' : entry.folder ? entry.shown + '  <D>' : entry.shown;
    if (index === pack.bar) item.className = 'bar';
    item.addEventListener('click', () => { pack.bar = index; enter(); });
    memberList.append(item);
  });
  memberList.children[pack.bar]?.scrollIntoView({ block: 'nearest' });
}

async function openMember(member) {
  try {
    const file = await member.file.extract();
    await view(member.parts[member.parts.length - 1], new Uint8Array(await file.arrayBuffer()));
  } catch (error) {
    say('Cannot show this file: cannot be read');
  }
}

function enter() {
  const entry = pack.entries[pack.bar];
  if (entry.up) return leaveFolder();
  if (entry.folder) {
    pack.folder = entry.folder;
    pack.bar = 0;
    return showPack();
  }
  return openMember(entry.member);
}

function leaveFolder() {
  if (pack.folder.length === 0) {
    pack = null;
    showOnly(start);
    return;
  }
  const left = pack.folder[pack.folder.length - 1];
  pack.folder = pack.folder.slice(0, -1);
  pack.bar = 0;
  showPack();
  const index = pack.entries.findIndex(entry => entry.folder && entry.folder[entry.folder.length - 1] === left);
  if (index >= 0) { pack.bar = index; showPack(); }
}

async function open(name, bytes, memberPath) {
  await leaveView();
  pack = null;
  if (!looksLikePack(bytes)) return view(name, bytes);
  say('Reading the pack…');
  const { members, problem } = await readPack(name, bytes, isArt);
  say(problem || '');
  pack = { name, members, folder: [], entries: [], bar: 0 };
  if (memberPath !== null) {
    const member = findMember(members, memberPath);
    if (member) return openMember(member);
    say('No such art in the pack: ' + memberPath);
  }
  showPack();
}

function listKey(event) {
  const moves = { ArrowUp: -1, ArrowDown: 1, PageUp: -15, PageDown: 15 };
  if (event.key in moves) pack.bar = Math.max(0, Math.min(pack.entries.length - 1, pack.bar + moves[event.key]));
  else if (event.key === 'Home') pack.bar = 0;
  else if (event.key === 'End') pack.bar = pack.entries.length - 1;
  else if (event.key === 'Enter' || event.key === 'ArrowRight') return enter();
  else if (event.key === 'Backspace' || event.key === 'ArrowLeft' || event.key === 'Escape') return leaveFolder();
  else return;
  event.preventDefault();
  showPack();
}

addEventListener('keydown', event => {
  if (viewing) {
    const keystroke = keystrokeOf(event);
    if (keystroke < 0) return;
    event.preventDefault();
    keys.push(keystroke);
  } else if (pack) {
    listKey(event);
  }
});

addEventListener('resize', () => shownSize && fitCanvas(shownSize.width, shownSize.height));

async function openFile(file) {
  if (file) await open(file.name, new Uint8Array(await file.arrayBuffer()), null);
}


// ?art=URL opens a file or a pack of this same site; &member=PATH a member of it.
const query = new URLSearchParams(location.search);
if (query.has('art')) {
  const url = new URL(query.get('art'), location.href);
  if (url.origin !== location.origin) {
    say('Only art from this site opens here.');
  } else {
    try {
      const response = await fetch(url);
      if (!response.ok) throw new Error(String(response.status));
      const name = decodeURIComponent(url.pathname.slice(url.pathname.lastIndexOf('/') + 1));
      open(name, new Uint8Array(await response.arrayBuffer()), query.get('member'));
    } catch (error) {
      say('Cannot open ' + url.pathname + ': ' + error.message);
    }
  }
} else {
  showOnly(start);
}
