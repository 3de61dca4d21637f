// A static server for the checks that shape how the site is served, as hosts
// and networks do: the headers a file comes with (a content security policy,
// how long it may be cached), a file missing, cut off mid-download or held
// back, and which folder is published, so that a new release can replace an
// old one. Node's own http module on 127.0.0.1 (python's http.server, which
// the other checks use, sets no header of the test's choosing).
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// `folder` is published at once. `headers(file)` gives the extra headers of
// a file by its path in the site ('index.html', 'tremvik-form.wasm', …), and
// `faults[file]` what goes wrong with it: {kind: 'missing'} answers 404,
// {kind: 'cut'} promises the whole file in its headers, sends half and closes
// the connection; {until: promise} holds the answer back until then.
function startSiteServer({folder, headers = () => ({}), faults = {}}) {
  const served = [];
  let published = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://host/');
    let file = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    if (file === '' || file.endsWith('/')) {
      file += 'index.html';
    }
    served.push(file);
    const full = path.join(published, file);
    const fault = faults[file] || {};
    const answer = () => {
      if (fault.kind === 'missing' || !full.startsWith(published + path.sep) ||
          !fs.existsSync(full) || !fs.statSync(full).isFile()) {
        response.writeHead(404, {'Content-Type': 'text/plain'});
        response.end('not found');
        return;
      }
      const body = fs.readFileSync(full);
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        ...headers(file),
      });
      if (fault.kind === 'cut') {
        response.write(body.subarray(0, body.length >> 1), () => response.destroy());
      } else {
        response.end(body);
      }
    };
    Promise.resolve(fault.until).then(answer);
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        // The paths asked for so far, in order.
        served,
        publish(next) {
          published = path.resolve(next);
        },
        stop() {
          server.closeAllConnections();
          return new Promise((done) => server.close(() => done()));
        },
      });
    });
  });
}

module.exports = {startSiteServer};
