// The screen on the page. The program's picture is in #canvas, one pixel per dot; it is
// shown at 4:3 above the controls, either as large as the room allows ('fit') or at the
// largest whole multiple of the 4:3 screen that fits ('whole'). Where the size on the page
// is a whole multiple of the picture on both axes, the canvas itself is shown, each dot an
// even block of pixels (pixelated). Otherwise pixelated would make some rows or columns of
// dots a pixel thicker than their neighbours, so the picture is enlarged by whole multiples
// into #view, dot for dot, and the browser smooths that down to the size: as the window does.
(function (page) {
  'use strict';
  var SIZE_KEY = 'quorvan-size';
  var view = null;
  var viewContext = null;
  var viewKx = 0; // the view's multiples of the picture, 0 while the canvas is shown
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

  function drawView(first, last) {
    var w = page.width;
    viewContext.drawImage(page.canvas, 0, first, w, last - first, 0, first * viewKy, w * viewKx,
                          (last - first) * viewKy);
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
      view.width = view.height = 0;
      show(page.canvas, shown.w, shown.h, ratio, exact ? 'pixelated' : 'auto');
      return;
    }
    if (view.width !== page.width * kx || view.height !== page.height * ky) {
      view.width = page.width * kx;
      view.height = page.height * ky;
    }
    viewKx = kx;
    viewKy = ky;
    viewContext.imageSmoothingEnabled = false;
    drawView(0, page.height);
    page.canvas.hidden = true;
    show(view, shown.w, shown.h, ratio, 'auto');
  };

  // Rows [first, last) of the canvas changed.
  page.drawn = function (first, last) {
    if (viewKx) drawView(first, last);
  };

  page.whenSetUp(function () {
    view = document.getElementById('view');
    viewContext = view.getContext('2d', {alpha: false});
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
