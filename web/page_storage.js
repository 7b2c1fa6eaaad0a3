// The maze folder's records in the browser's storage: one IndexedDB record for each file
// and folder, under its full path, holding its time, mode and bytes. A change writes the
// records of the paths it touched and no others, so that two tabs of the page never undo
// each other's changes.
(function (page) {
  'use strict';
  var VERSION = 21;
  var STORE = 'FILE_DATA';
  var database = null;
  var dirty = {}; // path -> true, for the next write
  var writeDue = false;
  var writing = 0; // writes not yet complete

  function open(name, done) {
    var request;
    try {
      request = indexedDB.open(name, VERSION);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = function () {
      var db = request.result;
      var store = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE)
                                                      : db.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp'))
        store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onsuccess = function () { done(null, request.result); };
    request.onerror = function (event) {
      event.preventDefault();
      done(request.error || new Error('IndexedDB cannot be opened'));
    };
  }

  // Reads every record of the folder into memory: done(error, [{path, record}]), folders
  // before what they hold.
  page.loadRecords = function (folder, done) {
    open(folder, function (error, db) {
      if (error) return done(error);
      database = db;
      var records = [];
      var transaction;
      try {
        transaction = db.transaction([STORE], 'readonly');
      } catch (e) {
        return done(e);
      }
      transaction.objectStore(STORE).openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (!cursor) return;
        records.push({path: String(cursor.key), record: cursor.value});
        cursor.continue();
      };
      transaction.oncomplete = function () {
        records.sort(function (a, b) { return a.path < b.path ? -1 : a.path > b.path ? 1 : 0; });
        done(null, records);
      };
      transaction.onerror = function (event) {
        event.preventDefault();
        done(transaction.error);
      };
    });
  };

  // Puts a record into the file system of the page.
  page.restoreRecord = function (path, record) {
    if (FS.isDir(record.mode)) {
      FS.mkdirTree(path, record.mode);
    } else if (FS.isFile(record.mode)) {
      FS.writeFile(path, record.contents);
    } else {
      return;
    }
    FS.chmod(path, record.mode);
    FS.utime(path, record.timestamp, record.timestamp);
  };

  function recordOf(path) {
    var stat = FS.stat(path);
    if (FS.isDir(stat.mode)) return {timestamp: stat.mtime, mode: stat.mode};
    if (!FS.isFile(stat.mode)) return null;
    return {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
  }

  // The path and, for a folder, everything below it, as the page's file system has them.
  function treeOf(path, into) {
    var record;
    try {
      record = recordOf(path);
    } catch (e) {
      return; // gone
    }
    if (!record) return;
    into.push({path: path, record: record});
    if (!FS.isDir(record.mode)) return;
    FS.readdir(path).forEach(function (name) {
      if (name !== '.' && name !== '..') treeOf(PATH.join2(path, name), into);
    });
  }

  function write() {
    writeDue = false;
    var paths = Object.keys(dirty);
    dirty = {};
    if (!database || paths.length === 0) return;
    // Each path's records as they are now: the old ones (and any below it) go, the present
    // ones are put. The requests of one transaction are carried out in order, and the
    // transactions of this page in the order they were made.
    var transaction;
    try {
      transaction = database.transaction([STORE], 'readwrite');
    } catch (e) {
      page.storageNote('The mazes could not be kept in this browser: ' + e);
      return;
    }
    var store = transaction.objectStore(STORE);
    paths.sort().forEach(function (path) {
      store.delete(path);
      store.delete(IDBKeyRange.bound(path + '/', path + '/\uffff'));
      var present = [];
      treeOf(path, present);
      present.forEach(function (entry) { store.put(entry.record, entry.path); });
    });
    writing += 1;
    transaction.oncomplete = function () {
      writing -= 1;
      page.synced += 1;
    };
    transaction.onabort = function () {
      writing -= 1;
      page.storageNote('The mazes could not be kept in this browser: ' + transaction.error);
    };
  }

  // Writes the records of a path that changed, soon (changes close together go in one
  // write).
  page.changed = function (path) {
    dirty[path] = true;
    if (writeDue) return;
    writeDue = true;
    setTimeout(write, 0);
  };

  // True when every change is in the browser's storage.
  page.storageIdle = function () {
    return !writeDue && writing === 0;
  };
})(QuorvanPage);
