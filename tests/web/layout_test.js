// The page's module lays art out exactly as the native render tool does:
// every art file of the corpus (ans/, txt/, formats/) through one module, in
// turn, against `quince-render --dump`; and a tall picture followed by a
// sparse one of the same height, whose rows must not keep the first's cells.
//
// Usage: node --no-experimental-fetch layout_test.js WEB_DIR QUINCE_RENDER CORPUS_DIR
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [webDir, render, corpus] = process.argv.slice(2);

function nativeDump(file) {
  return execFileSync(render, ['--dump', file], { maxBuffer: 1 << 28 });
}

// The bytes the module reads next, as the page hands them over.
const reading = { bytes: new Uint8Array(0), offset: 0 };

function readPart(quince, into, room) {
  const count = Math.min(room, reading.bytes.length - reading.offset);
  quince.HEAPU8.set(reading.bytes.subarray(reading.offset, reading.offset + count), into);
  reading.offset += count;
  return count;
}

function wasmLayout(quince, file) {
  reading.bytes = fs.readFileSync(file);
  reading.offset = 0;
  const rows = quince.ccall('web_lay_out', 'number', ['string'], [path.basename(file)]);
  const canvas = quince._web_canvas();
  const rowBytes = quince._web_canvas_row_bytes();
  return { cells: Buffer.from(quince.HEAPU8.subarray(canvas, canvas + rows * rowBytes)), rowBytes };
}

function sameLayout(quince, file) {
  const expected = nativeDump(file);
  const { cells: got, rowBytes } = wasmLayout(quince, file);
  if (got.equals(expected)) return null;
  let cell = 0;
  while (cell * 2 < Math.min(got.length, expected.length) &&
         got[cell * 2] === expected[cell * 2] && got[cell * 2 + 1] === expected[cell * 2 + 1]) cell++;
  const columns = rowBytes / 2;
  return `${file}: ${got.length / rowBytes} rows, native ${expected.length / rowBytes}; first difference at row ` +
    `${Math.floor(cell / columns)}, column ${cell % columns}`;
}

function artFiles(folder, quince) {
  if (!fs.existsSync(folder)) return [];
  return fs.readdirSync(folder).sort().map(name => path.join(folder, name))
    .filter(file => fs.statSync(file).isFile() &&
            quince.ccall('web_art_kind', 'number', ['string'], [path.basename(file)]) !== 2);
}

async function main() {
  assert.ok(fs.existsSync(path.join(webDir, 'quince.js')), `no page in ${webDir}: run make web`);
  const createQuince = require(path.resolve(webDir, 'quince.js'));
  const module = { locateFile: name => path.resolve(webDir, name) };
  module.quinceReadPart = (into, room) => readPart(quince, into, room);
  const quince = await createQuince(module);

  // Tall, then sparse and as tall: the second must be all its own.
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quince-web-'));
  const tall = path.join(scratch, 'tall.asc');
  fs.writeFileSync(tall, ('#'.repeat(79) + '\r\n').repeat(6000));
  const sparse = path.join(scratch, 'sparse.ans');
  fs.writeFileSync(sparse, '\x1b[1;31m' + 'x\r\n'.repeat(6000));
  const failures = [];
  for (const file of [tall, sparse, tall]) {
    const problem = sameLayout(quince, file);
    if (problem) failures.push(problem);
  }
  fs.rmSync(scratch, { recursive: true });

  const files = ['ans', 'txt', 'formats'].flatMap(folder => artFiles(path.join(corpus, folder), quince));
  if (files.length === 0) console.log(`corpus not found at ${corpus}: only the tall-then-sparse case ran`);
  for (const file of files) {
    const problem = sameLayout(quince, file);
    if (problem) failures.push(problem);
  }
  assert.deepStrictEqual(failures, [], failures.join('\n'));
  console.log(`${files.length + 3} layouts equal to quince-render --dump`);
}

main().catch(error => {
  console.error(error.message);
  process.exit(1);
});
