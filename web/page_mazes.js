// The maze folder of the page: MAZ/ kept in the browser's storage (IndexedDB), seeded with
// the sample mazes on the first visit and saved after every change; mazes imported from the
// computer and downloaded in the binary or the text form.
(function (page) {
  'use strict';
  var MAZE_FOLDER = page.runFolder + '/MAZ';
  var SEEDED_KEY = 'quorvan-maz-seeded';

  function mazeFiles() {
    return FS.readdir(MAZE_FOLDER).filter(function (name) {
      return name !== '.' && name !== '..' && FS.isFile(FS.stat(MAZE_FOLDER + '/' + name).mode);
    });
  }

  function save() {
    if (page.syncing) {
      page.syncAgain = true;
      return;
    }
    page.syncing = true;
    FS.syncfs(false, function (error) {
      page.syncing = false;
      if (error) page.status('The mazes could not be kept in this browser: ' + error);
      else page.synced += 1;
      if (page.syncAgain) {
        page.syncAgain = false;
        save();
      }
      listMazes();
    });
  }

  // Every change to MAZ/ is saved into the browser's storage as soon as it is made.
  function watchMazeFolder() {
    function inFolder(path) {
      if (typeof path !== 'string') return false;
      if (path.charAt(0) !== '/') path = FS.cwd() + '/' + path;
      return PATH.normalize(path).indexOf(MAZE_FOLDER + '/') === 0;
    }
    function watch(name, changes) {
      var original = FS[name];
      FS[name] = function () {
        var changed = changes.apply(null, arguments);
        var result = original.apply(FS, arguments);
        if (changed) setTimeout(save, 0);
        return result;
      };
    }
    watch('close', function (stream) {
      return stream && inFolder(stream.path) && (stream.flags & 3) !== 0;
    });
    watch('rename', function (from, to) { return inFolder(from) || inFolder(to); });
    watch('unlink', function (path) { return inFolder(path); });
  }

  // MAZ/ comes from the browser's storage; on the first visit it gets the sample mazes.
  page.openStorage = function (done) {
    if (page.onNode || typeof indexedDB === 'undefined') return done();
    var samples = mazeFiles().map(function (name) {
      return {name: name, bytes: FS.readFile(MAZE_FOLDER + '/' + name)};
    });
    samples.forEach(function (sample) { FS.unlink(MAZE_FOLDER + '/' + sample.name); });
    FS.mount(IDBFS, {}, MAZE_FOLDER);
    FS.syncfs(true, function (error) {
      var seeded = false;
      try { seeded = localStorage.getItem(SEEDED_KEY) === '1'; } catch (e) {}
      if (error) {
        // No storage (a private window, say): the samples, kept for this visit only.
        page.status('This browser keeps no files for this page: mazes last until it is closed.');
        FS.unmount(MAZE_FOLDER);
        seeded = false;
      } else {
        page.storage = 'browser';
        watchMazeFolder();
      }
      if (!seeded || error) {
        samples.forEach(function (sample) {
          FS.writeFile(MAZE_FOLDER + '/' + sample.name, sample.bytes);
        });
        if (!error) {
          try { localStorage.setItem(SEEDED_KEY, '1'); } catch (e) {}
          save();
        }
      }
      listMazes();
      done();
    });
  };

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

  function importFile(file) {
    var target = importedName(file.name);
    var exists = mazeFiles().some(function (name) { return name.toUpperCase() === target; });
    if (exists && !window.confirm('MAZ\\' + target + ' exists. Replace it?')) return;
    file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var data = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, data);
      var name = _malloc(1024);
      stringToUTF8(file.name, name, 1024);
      var answer = UTF8ToString(Module._quorvan_web_import(name, data, bytes.length));
      _free(name);
      _free(data);
      if (answer.charAt(0) === '!') {
        page.status('Not imported: ' + answer.slice(1));
      } else {
        page.status('Imported as MAZ\\' + answer);
        if (page.storage === 'browser') save();
        listMazes();
      }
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
