// The maze folder of the page: MAZ/ kept in the browser's storage (page_storage.js), seeded
// with the sample mazes whenever it holds no file, every change kept as soon as it is made;
// mazes imported from the computer and downloaded in the binary or the text form. A page
// opened by a link with ?keys= runs on a copy of MAZ/ that is never kept.
(function (page) {
  'use strict';
  var MAZE_FOLDER = page.runFolder + '/MAZ';

  function mazeFiles() {
    return FS.readdir(MAZE_FOLDER).filter(function (name) {
      return name !== '.' && name !== '..' && FS.isFile(FS.stat(MAZE_FOLDER + '/' + name).mode);
    });
  }

  function clearFolder(path) {
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var entry = path + '/' + name;
      if (FS.isDir(FS.stat(entry).mode)) {
        clearFolder(entry);
        FS.rmdir(entry);
      } else {
        FS.unlink(entry);
      }
    });
  }

  // Every change to MAZ/ is kept in the browser's storage as soon as it is made (not in a
  // copy), and shown in the list of mazes to download.
  function watchMazeFolder() {
    function inFolder(path) {
      if (typeof path !== 'string') return null;
      if (path.charAt(0) !== '/') path = FS.cwd() + '/' + path;
      path = PATH.normalize(path);
      return path.indexOf(MAZE_FOLDER + '/') === 0 ? path : null;
    }
    function watch(name, changes) {
      var original = FS[name];
      FS[name] = function () {
        var paths = changes.apply(null, arguments).filter(Boolean);
        var result = original.apply(FS, arguments);
        if (paths.length === 0) return result;
        if (page.storage === 'browser') paths.forEach(page.changed);
        listMazesSoon();
        return result;
      };
    }
    watch('close', function (stream) {
      return [stream && (stream.flags & 3) !== 0 ? inFolder(stream.path) : null];
    });
    watch('rename', function (from, to) { return [inFolder(from), inFolder(to)]; });
    watch('unlink', function (path) { return [inFolder(path)]; });
    watch('mkdir', function (path) { return [inFolder(path)]; });
    watch('rmdir', function (path) { return [inFolder(path)]; });
  }

  // MAZ/ comes from the browser's storage, or is the sample mazes when the storage holds
  // no file (the first visit, or every maze deleted).
  page.openStorage = function (done) {
    if (page.onNode || typeof indexedDB === 'undefined') return done();
    watchMazeFolder();
    var copy = page.options.keys !== '';
    page.loadRecords(MAZE_FOLDER, function (error, records) {
      if (error) {
        // No storage (a private window, say): the samples, kept for this visit only.
        page.storageNote('This browser keeps no files for this page: mazes last until it is closed.');
        listMazes();
        return done();
      }
      records = records.filter(function (entry) { return entry.path.indexOf(MAZE_FOLDER + '/') === 0; });
      var stored = records.some(function (entry) { return FS.isFile(entry.record.mode); });
      if (stored) clearFolder(MAZE_FOLDER);
      records.forEach(function (entry) { page.restoreRecord(entry.path, entry.record); });
      if (copy) {
        // A link's key script may delete or overwrite mazes: it works on a copy.
        page.storage = 'copy';
        page.storageNote('Opened by a link with a key script: MAZ\\ is a copy for this visit, ' +
                         'and nothing done to it is kept.');
      } else {
        page.storage = 'browser';
        if (!stored) mazeFiles().forEach(function (name) { page.changed(MAZE_FOLDER + '/' + name); });
      }
      listMazes();
      done();
    });
  };

  page.storageNote = function (text) {
    var note = !page.onNode && document.getElementById('storage-note');
    if (!note) return;
    note.textContent = text;
    note.hidden = text === '';
  };

  var listDue = false;
  function listMazesSoon() {
    if (listDue) return;
    listDue = true;
    setTimeout(function () {
      listDue = false;
      listMazes();
    }, 0);
  }

  function listMazes() {
    var select = !page.onNode && document.getElementById('maze-list');
    if (!select) return;
    var chosen = select.value;
    select.textContent = '';
    mazeFiles().filter(function (name) { return /\.maz$/i.test(name); }).sort()
      .forEach(function (name) {
        var option = document.createElement('option');
        option.value = option.textContent = name;
        select.appendChild(option);
      });
    if (chosen) select.value = chosen;
  }

  // The maze file's name in MAZ\ for a file of the computer.
  function importedName(fileName) {
    var at = _malloc(1024);
    stringToUTF8(fileName, at, 1024);
    var name = UTF8ToString(Module._quorvan_web_import_name(at));
    _free(at);
    return name;
  }

  // Why a file of this size cannot be imported, or ''.
  function sizeRefused(file) {
    var name = _malloc(1024);
    stringToUTF8(file.name, name, 1024);
    var answer = UTF8ToString(Module._quorvan_web_import_refused(name, file.size));
    _free(name);
    return answer;
  }

  function importFile(file) {
    // A file too large for a maze is refused by its size, before any of it is read.
    var refused = sizeRefused(file);
    if (refused) {
      page.status('Not imported: ' + refused);
      return;
    }
    var target = importedName(file.name);
    var exists = mazeFiles().some(function (name) { return name.toUpperCase() === target; });
    if (exists && !window.confirm('MAZ\\' + target + ' exists. Replace it?')) return;
    // At most one byte past the limit, should the file have grown meanwhile.
    file.slice(0, Module._quorvan_web_import_limit() + 1).arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var data = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, data);
      var name = _malloc(1024);
      stringToUTF8(file.name, name, 1024);
      var answer = UTF8ToString(Module._quorvan_web_import(name, data, bytes.length));
      _free(name);
      _free(data);
      if (answer.charAt(0) === '!') page.status('Not imported: ' + answer.slice(1));
      else page.status('Imported as MAZ\\' + answer);
    });
  }

  function downloadMaze() {
    var name = document.getElementById('maze-list').value;
    var form = document.getElementById('maze-form').value;
    if (!name) return;
    var text = form === 'text' ? 1 : 0;
    var nameAt = _malloc(256);
    stringToUTF8(name, nameAt, 256);
    var out = _malloc(4);
    var size = Module._quorvan_web_export(nameAt, text, out);
    var bytes = size >= 0 ? HEAPU8.slice(HEAP32[out >> 2], HEAP32[out >> 2] + size) : null;
    _free(out);
    _free(nameAt);
    if (!bytes) {
      page.status(name + ' is no maze file');
      return;
    }
    var base = name.replace(/\.[^.]*$/, '');
    page.download(new Blob([bytes], {type: text ? 'text/plain' : 'application/octet-stream'}),
             text ? base + '.txt' : name);
  }

  page.whenSetUp(function () {
    document.getElementById('import').addEventListener('change', function (event) {
      var files = event.target.files;
      for (var i = 0; i < files.length; ++i) importFile(files[i]);
      event.target.value = '';
    });
    document.getElementById('download').addEventListener('click', downloadMaze);
  });
})(QuorvanPage);
