// The browser build's waits must be reached by direct calls only: it is linked with
// ASYNCIFY_IGNORE_INDIRECT, so a function that can end in a wait must never be called
// through a function pointer (a virtual call, say): the call through the pointer would not
// be instrumented and the program would go wrong at that wait.
//
// node direct_waits.js BUILD.js [WAIT_IMPORT...]
// Reads BUILD.wasm (disassembled by binaryen's wasm-dis) and the import names of BUILD.js,
// finds every function that reaches one of the wait imports through direct calls, and fails
// when one of them stands in the table that indirect calls go through.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');

function importNames(js) {
  // The JavaScript side names each import of the minified wasm: {"h":_quorvan_web_wait,...}
  const table = /asmLibraryArg\s*=\s*\{([^}]*)\}/.exec(js);
  if (!table) throw new Error('no import table in the JavaScript file');
  const names = new Map();
  for (const entry of table[1].split(',')) {
    const m = /^\s*"?([\w$]+)"?\s*:\s*([\w$]+)\s*$/.exec(entry);
    if (m) names.set(m[1], m[2].replace(/^_/, ''));
  }
  return names;
}

function analyse(wat, names, waits) {
  const callers = new Map(); // callee -> Set of callers
  const table = new Set();
  const waitFunctions = new Set();
  let current = null;
  for (const line of wat.split('\n')) {
    let m;
    if ((m = /^ \(import "[^"]*" "([^"]*)" \(func (\$[^\s)]+)/.exec(line))) {
      const name = names.has(m[1]) ? names.get(m[1]) : m[1];
      if (waits.includes(name)) waitFunctions.add(m[2]);
      continue;
    }
    if ((m = /^ \(func (\$[^\s)]+)/.exec(line))) {
      current = m[1];
      continue;
    }
    if (/^ \(elem /.test(line)) {
      for (const f of line.match(/\$[^\s)]+/g) || []) table.add(f);
      continue;
    }
    if (current) {
      const re = /\(call (\$[^\s)]+)/g;
      while ((m = re.exec(line))) {
        if (!callers.has(m[1])) callers.set(m[1], new Set());
        callers.get(m[1]).add(current);
      }
    }
  }
  // Every function from which a wait can be reached by direct calls.
  const reaching = new Set(waitFunctions);
  const todo = [...waitFunctions];
  while (todo.length) {
    for (const caller of callers.get(todo.pop()) || []) {
      if (!reaching.has(caller)) {
        reaching.add(caller);
        todo.push(caller);
      }
    }
  }
  return {
    waitImports: waitFunctions.size,
    reaching: reaching.size,
    throughPointers: [...reaching].filter((f) => table.has(f)),
  };
}

function check(jsPath, waits) {
  const wasmPath = jsPath.replace(/\.js$/, '.wasm');
  const wat = execFileSync('wasm-dis', [wasmPath], {maxBuffer: 1 << 30}).toString();
  return analyse(wat, importNames(fs.readFileSync(jsPath, 'utf8')), waits);
}

module.exports = {check};

if (require.main === module) {
  const [jsPath, ...rest] = process.argv.slice(2);
  const waits = rest.length ? rest : ['quorvan_web_wait', 'quorvan_web_open_storage'];
  const result = check(jsPath, waits);
  if (result.waitImports === 0) {
    console.error(`direct_waits: ${jsPath} imports none of ${waits.join(', ')}`);
    process.exit(1);
  }
  if (result.throughPointers.length) {
    console.error(`direct_waits: ${result.throughPointers.length} function(s) that can wait are ` +
                  `called through pointers: ${result.throughPointers.join(' ')} ` +
                  '(link with --profiling-funcs to see their names)');
    process.exit(1);
  }
  console.log(`direct_waits: ${result.reaching} functions reach a wait, none through a pointer`);
}
