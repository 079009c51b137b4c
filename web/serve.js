// A static server for the page on 127.0.0.1 (make serve, and the browser
// tests): `node serve.js PORT FOLDER [PREFIX=FOLDER ...]`, each extra folder
// served under its own path prefix. Only files inside the folders are served.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
};

// roots: {'': folder, 'fixtures': folder, ...}; resolves with the server.
function serve(port, roots) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let relative = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    let root = roots[''];
    const first = relative.split('/')[0];
    if (first in roots && first !== '') {
      root = roots[first];
      relative = relative.slice(first.length + 1);
    }
    if (relative === '' || relative.endsWith('/')) relative += 'index.html';
    const file = path.resolve(root, relative);
    if (!file.startsWith(path.resolve(root) + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise(resolve => server.listen(port, '127.0.0.1', () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const [port, folder, ...more] = process.argv.slice(2);
  const roots = { '': folder };
  for (const pair of more) {
    const [prefix, dir] = pair.split('=');
    roots[prefix] = dir;
  }
  serve(Number(port), roots).then(server =>
    console.log('quince on http://127.0.0.1:' + server.address().port + '/ (Ctrl+C ends)'));
}
