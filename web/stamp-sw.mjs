// Writes the built page's service worker: web/sw.js with the page's files and a version made from
// their contents, so that every change of any file is a new worker.
//   node web/stamp-sw.mjs OUTDIR
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const out = process.argv[2];
if (!out) {
  console.error('usage: node web/stamp-sw.mjs OUTDIR');
  process.exit(2);
}

function walk(dir, prefix = '') {
  const files = [];
  for (const name of readdirSync(dir).sort()) {
    const rel = prefix + name;
    if (statSync(path.join(dir, name)).isDirectory()) files.push(...walk(path.join(dir, name), rel + '/'));
    else files.push(rel);
  }
  return files;
}

// The compressed copies beside the files (web/compress.mjs) are how a server sends them, not files
// of their own: the browser keeps what they decode to.
const files = walk(out).filter((f) => f !== 'sw.js' && !/\.(br|gz)$/.test(f));
const hash = createHash('sha256');
for (const f of files) hash.update(f).update('\0').update(readFileSync(path.join(out, f)));
const version = hash.digest('hex').slice(0, 16);
// The icons that only adding the page to a home screen reads (the manifest's largest, the one
// phones of one maker ask for): the browser fetches them from the site when a player does that,
// so a visit does not download them ahead (they are a sixth of the page's bytes).
const installOnly = ['icons/icon-180.png', 'icons/icon-512.png'];
// './' is the page itself, as a player's address names it.
const list = ['./', ...files.filter((f) => f !== 'index.html' && !installOnly.includes(f))];
const sw = readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace("'__PB_VERSION__'", JSON.stringify(version))
  .replace('__PB_FILES__', JSON.stringify(list));
writeFileSync(path.join(out, 'sw.js'), sw);
console.log(`service worker ${version}: ${list.length} files`);
