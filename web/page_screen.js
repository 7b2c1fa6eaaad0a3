// The screen on the page. The program's picture is in #canvas, one pixel per dot; it is
// shown at 4:3 above the controls, either as large as the room allows ('fit') or at the
// largest whole multiple of the 4:3 screen that fits ('whole'). Where the size on the page
// is a whole multiple of the picture on both axes, the canvas itself is shown, each dot an
// even block of pixels (pixelated). Otherwise pixelated would make some rows or columns of
// dots a pixel thicker than their neighbours, so the picture is enlarged by whole multiples,
// dot for dot, and smoothed down from there into #view at the size: as the window does.
// Only the rows that change are drawn again, as a whole redraw would draw them.
(function (page) {
  'use strict';
  var SIZE_KEY = 'quorvan-size';
  var view = null;
  var viewContext = null;
  var enlarged = null; // the picture at whole multiples, dot for dot
  var enlargedContext = null;
  var viewKx = 0; // the multiples, 0 while the canvas is shown itself
  var viewKy = 0;

  // The picture's size on the page in device pixels, for a room of room_w x room_h.
  function screenSize(size, room_w, room_h, frame_w) {
    var base_w = frame_w;
    var base_h = (frame_w * 3) / 4;
    var scale = Math.floor(Math.min(room_w / base_w, room_h / base_h));
    if (size === 'whole' && scale >= 1) return {w: base_w * scale, h: base_h * scale};
    if (room_w * 3 <= room_h * 4) return {w: room_w, h: Math.floor((room_w * 3) / 4)};
    return {w: Math.floor((room_h * 4) / 3), h: room_h};
  }

  function chosenSize() {
    var select = document.getElementById('size');
    return select && select.value === 'whole' ? 'whole' : 'fit';
  }

  function show(element, w, h, ratio, rendering) {
    element.hidden = false;
    element.style.width = w / ratio + 'px';
    element.style.height = h / ratio + 'px';
    element.style.imageRendering = rendering;
  }

  // Rows [first, last) of the picture into the view.
  function drawView(first, last) {
    var w = page.width;
    enlargedContext.drawImage(page.canvas, 0, first, w, last - first, 0, first * viewKy,
                              w * viewKx, (last - first) * viewKy);
    // The view's rows that the smoothing reaches from those, drawn as a whole redraw draws
    // them: the whole enlarged picture, clipped to those rows.
    var scale = view.height / enlarged.height;
    var top = Math.max(0, Math.floor(first * viewKy * scale) - 1);
    var bottom = Math.min(view.height, Math.ceil(last * viewKy * scale) + 1);
    viewContext.save();
    viewContext.beginPath();
    viewContext.rect(0, top, view.width, bottom - top);
    viewContext.clip();
    viewContext.drawImage(enlarged, 0, 0, view.width, view.height);
    viewContext.restore();
  }

  page.layout = function () {
    if (!page.canvas || page.width === 0) return;
    if (page.oneToOne) {
      page.canvas.style.width = page.width + 'px';
      page.canvas.style.height = page.height + 'px';
      return;
    }
    var ratio = window.devicePixelRatio || 1;
    var box = page.canvas.parentElement.getBoundingClientRect();
    var room_w = Math.floor(box.width * ratio);
    var room_h = Math.floor(box.height * ratio);
    var shown = screenSize(chosenSize(), room_w, room_h, page.width);
    var kx = Math.max(1, Math.ceil(shown.w / page.width));
    var ky = Math.max(1, Math.ceil(shown.h / page.height));
    var exact = shown.w === kx * page.width && shown.h === ky * page.height;
    if (exact || (kx === 1 && ky === 1)) {
      // At whole multiples, dot for dot; shrunk, the dots are blended instead of dropped.
      viewKx = viewKy = 0;
      view.hidden = true;
      view.width = view.height = enlarged.width = enlarged.height = 0;
      show(page.canvas, shown.w, shown.h, ratio, exact ? 'pixelated' : 'auto');
      return;
    }
    if (enlarged.width !== page.width * kx || enlarged.height !== page.height * ky) {
      enlarged.width = page.width * kx;
      enlarged.height = page.height * ky;
      enlargedContext.imageSmoothingEnabled = false;
    }
    if (view.width !== shown.w || view.height !== shown.h) {
      view.width = shown.w;
      view.height = shown.h;
      viewContext.imageSmoothingEnabled = true;
      viewContext.imageSmoothingQuality = 'low';
    }
    viewKx = kx;
    viewKy = ky;
    drawView(0, page.height);
    page.canvas.hidden = true;
    show(view, shown.w, shown.h, ratio, 'pixelated');
  };

  // Rows [first, last) of the canvas changed.
  page.drawn = function (first, last) {
    if (viewKx) drawView(first, last);
  };

  page.whenSetUp(function () {
    view = document.getElementById('view');
    viewContext = view.getContext('2d', {alpha: false, desynchronized: true});
    enlarged = document.createElement('canvas');
    enlargedContext = enlarged.getContext('2d', {alpha: false});
    var select = document.getElementById('size');
    try {
      if (localStorage.getItem(SIZE_KEY) === 'whole') select.value = 'whole';
    } catch (e) {}
    select.disabled = page.oneToOne;
    select.addEventListener('change', function () {
      try {
        localStorage.setItem(SIZE_KEY, select.value);
      } catch (e) {}
      page.layout();
    });
    window.addEventListener('resize', page.layout);
    document.addEventListener('fullscreenchange', page.layout);
    page.layout();
  });
})(QuorvanPage);
