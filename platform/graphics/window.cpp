#include "platform/graphics/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pointer.h"
#include "platform/graphics/screen.h"
#include "platform/machine/cp437.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/keys.h"
#include "platform/machine/machine.h"
#include "platform/machine/mousedriver.h"

namespace Graphics {

namespace {

// While the window is open it is the machine's front end: the program's polls and
// waits pump its events. The front end it replaced keeps the terminal, the
// speaker and the hand-over to children.
class WindowFrontEnd : public machine::FrontEnd {
 public:
  machine::FrontEnd* previous = nullptr;
  void poll() override;
  void wait(int ms) override;
  void refresh() override;
  void beep() override {
    if (previous) previous->beep();
  }
  void handOver() override {
    if (previous) previous->handOver();
  }
  void takeBack() override {
    if (previous) previous->takeBack();
  }
  void stop() override {
    if (previous) previous->stop();
  }
};

struct WindowState {
  bool videoTried = false;
  bool videoReady = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  uint64_t shownGeneration = ~uint64_t(0);
  PointerImage shownPointer;
  bool shownPointerVisible = false;
  int buttons = 0;              // the mouse buttons held down
  uint64_t activityAtPoll = 0;  // drawing activity seen by the last poll
  int idlePolls = 0;            // polls in a row with no drawing between them
  uint32_t presentedAt = 0;     // SDL ticks of the last showing
  WindowFrontEnd frontEnd;
};

WindowState& win() {
  static WindowState w;
  return w;
}

int modifiers(SDL_Keymod mod) {
  return ((mod & KMOD_SHIFT) ? machine::modShift : 0) | ((mod & KMOD_CTRL) ? machine::modCtrl : 0) |
         ((mod & KMOD_LALT) ? machine::modAlt : 0);
}

bool namedKey(SDL_Keycode sym, machine::NamedKey& key) {
  using machine::NamedKey;
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    key = NamedKey(int(NamedKey::F1) + (sym - SDLK_F1));
    return true;
  }
  switch (sym) {
    case SDLK_UP: key = NamedKey::Up; return true;
    case SDLK_DOWN: key = NamedKey::Down; return true;
    case SDLK_LEFT: key = NamedKey::Left; return true;
    case SDLK_RIGHT: key = NamedKey::Right; return true;
    case SDLK_HOME: key = NamedKey::Home; return true;
    case SDLK_END: key = NamedKey::End; return true;
    case SDLK_PAGEUP: key = NamedKey::PgUp; return true;
    case SDLK_PAGEDOWN: key = NamedKey::PgDn; return true;
    case SDLK_INSERT: key = NamedKey::Ins; return true;
    case SDLK_DELETE: key = NamedKey::Del; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = NamedKey::Enter; return true;
    case SDLK_ESCAPE: key = NamedKey::Esc; return true;
    case SDLK_TAB: key = NamedKey::Tab; return true;
    case SDLK_BACKSPACE: key = NamedKey::Backspace; return true;
    default: return false;
  }
}

// A key press: named keys and the Alt and Ctrl combinations become their pairs
// here; plain characters arrive as text input.
void keyDown(const SDL_Keysym& k) {
  int mods = modifiers(SDL_Keymod(k.mod));
  machine::NamedKey key;
  uint16_t pair = 0;
  if (namedKey(k.sym, key)) {
    pair = machine::namedKeyPair(key, mods);
  } else if ((mods & (machine::modAlt | machine::modCtrl)) && k.sym > 0x20 && k.sym < 0x7F) {
    pair = machine::charKeyPair(uint8_t(k.sym), mods);
  }
  if (pair) machine::putKey(pair);
}

void textInput(const char* utf8) {
  if (SDL_GetModState() & (KMOD_LALT | KMOD_CTRL)) return;  // taken as a key press
  std::string_view text(utf8);
  while (!text.empty()) {
    char32_t u;
    size_t n = machine::decodeUtf8(text, u);
    if (n == 0) break;
    text.remove_prefix(n);
    int code = machine::unicodeToCp437(u);
    if (code > 0) machine::putKey(machine::charKeyPair(uint8_t(code)));
  }
}

void mouseAt(int wx, int wy) {
  int w = 1, h = 1;
  SDL_GetWindowSize(win().window, &w, &h);
  int x = std::clamp(wx * screenWidth / std::max(w, 1), 0, screenWidth - 1);
  int y = std::clamp(wy * screenHeight / std::max(h, 1), 0, screenHeight - 1);
  machine::mouseInput(x, y, win().buttons);
}

void handleEvent(const SDL_Event& e) {
  WindowState& w = win();
  switch (e.type) {
    case SDL_KEYDOWN: keyDown(e.key.keysym); break;
    case SDL_TEXTINPUT: textInput(e.text.text); break;
    case SDL_MOUSEMOTION: mouseAt(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 4;
      w.buttons = e.type == SDL_MOUSEBUTTONDOWN ? (w.buttons | bit) : (w.buttons & ~bit);
      mouseAt(e.button.x, e.button.y);
      break;
    }
    case SDL_QUIT:
      // Closing the window asks the program to leave, as Esc does.
      machine::putKey(machine::namedKeyPair(machine::NamedKey::Esc, 0));
      break;
    default: break;
  }
}

bool samePointer(const PointerImage& a, const PointerImage& b) {
  return a.x == b.x && a.y == b.y && a.hotX == b.hotX && a.hotY == b.hotY &&
         std::equal(a.screenMask, a.screenMask + 16, b.screenMask) &&
         std::equal(a.cursorMask, a.cursorMask + 16, b.cursorMask);
}

// Shows the screen when it has changed; while the program is busy drawing, at most
// once a frame time.
void present(bool busy = false) {
  WindowState& w = win();
  if (!w.window) return;
  if (busy && SDL_GetTicks() - w.presentedAt < 16) return;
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
  w.presentedAt = SDL_GetTicks();
}

// Takes the waiting events, waiting up to waitMs for the first one.
void pump(int waitMs, bool busy) {
  SDL_Event e;
  present(busy);
  if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) handleEvent(e);
  while (SDL_PollEvent(&e)) handleEvent(e);
  present(busy);
}

void WindowFrontEnd::poll() {
  // A program that keeps polling without drawing anything in between is idle: it
  // sleeps until an event comes or a little time has passed. A program at work
  // polls between its drawing (a plot looks at the keys and the mouse before every
  // frame) and is not slowed down.
  WindowState& w = win();
  w.idlePolls = drawingActivity() == w.activityAtPoll ? w.idlePolls + 1 : 0;
  bool idle = w.idlePolls >= 4;
  pump(idle ? 10 : 0, !idle);
  w.activityAtPoll = drawingActivity();
}

void WindowFrontEnd::wait(int ms) {
  uint32_t end = SDL_GetTicks() + uint32_t(ms);
  for (;;) {
    int32_t left = int32_t(end - SDL_GetTicks());
    if (left <= 0) break;
    pump(left, false);
  }
  pump(0, false);
}

void WindowFrontEnd::refresh() { present(); }

bool named(const char* variable) {
  const char* v = std::getenv(variable);
  return v && *v;
}

bool realDriver(const char* name) {
  return name && (std::strcmp(name, "x11") == 0 || std::strcmp(name, "wayland") == 0);
}

// A window only shows on a real display (x11 or wayland): where there is none, SDL
// would fall back to a driver that shows nothing and gives no keys.
bool openVideo() {
  if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return false;
  if (named("SDL_VIDEODRIVER") && !realDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (realDriver(SDL_GetCurrentVideoDriver())) return true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

}  // namespace

bool windowDisplayAvailable() {
  WindowState& w = win();
  if (!w.videoTried) {
    w.videoTried = true;
    w.videoReady = openVideo();
  }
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
  w.buttons = 0;
  w.shownGeneration = ~uint64_t(0);
  w.frontEnd.previous = machine::setFrontEnd(&w.frontEnd);
  present();
  return true;
}

void closeWindow() {
  WindowState& w = win();
  if (machine::frontEnd() == &w.frontEnd) machine::setFrontEnd(w.frontEnd.previous);
  if (w.texture) SDL_DestroyTexture(w.texture);
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
  w.texture = nullptr;
  w.renderer = nullptr;
  w.window = nullptr;
}

bool windowOpen() { return win().window != nullptr; }

}  // namespace Graphics
