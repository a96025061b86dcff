#include "platform/graphics/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/graphics/cp437.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/input.h"
#include "platform/graphics/pointer.h"
#include "platform/graphics/screen.h"

namespace Graphics {

namespace {

struct WindowState {
  bool videoReady = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  uint64_t shownGeneration = ~uint64_t(0);
  PointerImage shownPointer;
  bool shownPointerVisible = false;
};

WindowState& win() {
  static WindowState w;
  return w;
}

struct KeyPair {
  uint8_t character, scan;
};

// Scan codes of the letter keys a..z.
const uint8_t letterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The BIOS pair of a key that produces no text of its own (or that Alt or Ctrl
// turns into a key of its own); false for a key whose text comes as text input.
bool specialKey(const SDL_Keysym& k, KeyPair& pair) {
  bool shift = k.mod & KMOD_SHIFT, ctrl = k.mod & KMOD_CTRL, alt = k.mod & KMOD_LALT;
  SDL_Keycode s = k.sym;
  if (s >= SDLK_F1 && s <= SDLK_F10) {
    int n = s - SDLK_F1;
    pair = {0, uint8_t(alt ? 0x68 + n : ctrl ? 0x5E + n : shift ? 0x54 + n : 0x3B + n)};
    return true;
  }
  switch (s) {
    case SDLK_ESCAPE: pair = {0x1B, 0x01}; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: pair = {0x0D, 0x1C}; return true;
    case SDLK_BACKSPACE: pair = {0x08, 0x0E}; return true;
    case SDLK_TAB: pair = shift ? KeyPair{0x00, 0x0F} : KeyPair{0x09, 0x0F}; return true;
    case SDLK_HOME: pair = {0, 0x47}; return true;
    case SDLK_UP: pair = {0, 0x48}; return true;
    case SDLK_PAGEUP: pair = {0, 0x49}; return true;
    case SDLK_LEFT: pair = {0, 0x4B}; return true;
    case SDLK_RIGHT: pair = {0, 0x4D}; return true;
    case SDLK_END: pair = {0, 0x4F}; return true;
    case SDLK_DOWN: pair = {0, 0x50}; return true;
    case SDLK_PAGEDOWN: pair = {0, 0x51}; return true;
    case SDLK_INSERT: pair = {0, 0x52}; return true;
    case SDLK_DELETE: pair = {0, 0x53}; return true;
    default: break;
  }
  if (s >= SDLK_a && s <= SDLK_z) {
    uint8_t scan = letterScan[s - SDLK_a];
    if (alt) return pair = {0, scan}, true;
    if (ctrl) return pair = {uint8_t(s - SDLK_a + 1), scan}, true;
  }
  if (alt && s >= SDLK_0 && s <= SDLK_9) {
    // Alt with the digit keys 1..9, 0 gives scan codes 78h..81h.
    int n = s == SDLK_0 ? 9 : s - SDLK_1;
    pair = {0, uint8_t(0x78 + n)};
    return true;
  }
  return false;
}

// The PC character of a Unicode character, 0 when it has none.
uint8_t pcCharacter(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return uint8_t(c);
  for (int code = 0x80; code < 0x100; ++code)
    if (cp437ToUnicode(uint8_t(code)) == c) return uint8_t(code);
  return 0;
}

void feedText(const char* utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    char32_t c = *p++;
    int more = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    if (more) c &= 0x3F >> more;
    for (int i = 0; i < more && (*p & 0xC0) == 0x80; ++i) c = c << 6 | (*p++ & 0x3F);
    uint8_t code = pcCharacter(c);
    if (code) feedKey(code, 0);
  }
}

void mapMouse(int wx, int wy, int& x, int& y) {
  int w = 1, h = 1;
  SDL_GetWindowSize(win().window, &w, &h);
  x = std::clamp(wx * screenWidth / std::max(w, 1), 0, screenWidth - 1);
  y = std::clamp(wy * screenHeight / std::max(h, 1), 0, screenHeight - 1);
}

void handleEvent(const SDL_Event& e) {
  int x, y;
  switch (e.type) {
    case SDL_KEYDOWN: {
      KeyPair pair;
      if (specialKey(e.key.keysym, pair)) feedKey(pair.character, pair.scan);
      break;
    }
    case SDL_TEXTINPUT:
      if (!(SDL_GetModState() & (KMOD_LALT | KMOD_CTRL))) feedText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      mapMouse(e.motion.x, e.motion.y, x, y);
      feedMouseMove(x, y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      mapMouse(e.button.x, e.button.y, x, y);
      feedMouseMove(x, y);
      feedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_QUIT:
      feedKey(0x1B, 0x01);  // closing the window asks the program to leave, as Esc does
      break;
    default: break;
  }
}

bool samePointer(const PointerImage& a, const PointerImage& b) {
  return a.x == b.x && a.y == b.y && a.hotX == b.hotX && a.hotY == b.hotY &&
         std::equal(a.screenMask, a.screenMask + 16, b.screenMask) &&
         std::equal(a.cursorMask, a.cursorMask + 16, b.cursorMask);
}

void present() {
  WindowState& w = win();
  PointerImage pointer;
  bool visible = currentPointer(pointer);
  if (w.shownGeneration == screenGeneration() && visible == w.shownPointerVisible &&
      (!visible || samePointer(pointer, w.shownPointer)))
    return;
  std::vector<uint8_t> pixels;
  composeScreen(pixels);
  std::vector<Rgb> palette = currentPalette();
  std::vector<uint32_t> argb(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Rgb& c = palette[pixels[i] & 0x0F];
    argb[i] = 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
  }
  SDL_UpdateTexture(w.texture, nullptr, argb.data(), screenWidth * 4);
  SDL_RenderClear(w.renderer);
  SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
  SDL_RenderPresent(w.renderer);
  w.shownGeneration = screenGeneration();
  w.shownPointer = pointer;
  w.shownPointerVisible = visible;
}

}  // namespace

bool windowDisplayAvailable() {
  WindowState& w = win();
  if (!w.videoReady) w.videoReady = SDL_Init(SDL_INIT_VIDEO) == 0;
  return w.videoReady;
}

bool openWindow() {
  WindowState& w = win();
  if (w.window) return true;
  if (!windowDisplayAvailable()) return false;
  std::string title = dos::splitPath(dos::programPath()).name;
  w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              screenWidth * 2, screenHeight * 2, SDL_WINDOW_RESIZABLE);
  if (!w.window) return false;
  w.renderer = SDL_CreateRenderer(w.window, -1, 0);
  if (w.renderer)
    w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  screenWidth, screenHeight);
  if (!w.texture) {
    closeWindow();
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);  // the mouse driver draws its own pointer
  SDL_StartTextInput();
  w.shownGeneration = ~uint64_t(0);
  present();
  return true;
}

void closeWindow() {
  WindowState& w = win();
  if (w.texture) SDL_DestroyTexture(w.texture);
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
  w.texture = nullptr;
  w.renderer = nullptr;
  w.window = nullptr;
}

bool windowOpen() { return win().window != nullptr; }

void pumpWindow(int waitMs) {
  if (!win().window) return;
  SDL_Event e;
  present();
  if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) handleEvent(e);
  while (SDL_PollEvent(&e)) handleEvent(e);
  present();
}

}  // namespace Graphics
