#include "engine/backend/sdl/SdlDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"

namespace {
// A GPU the kernel drives (a render node or a card under /dev/dri).
bool HasGpuDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

constexpr double kMaxStep = 0.1;

std::optional<Key> KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            if (k >= SDLK_a && k <= SDLK_z)
                return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(k - SDLK_a));
            return std::nullopt;
    }
}
}  // namespace

SdlDriver::SdlDriver() = default;

SdlDriver::~SdlDriver() {
    Close();
}

bool SdlDriver::Open(const SdlOptions& options, std::string& error) {
    if (!OpenWindow(options, error)) return false;
    AttachEngine();
    return true;
}

bool SdlDriver::OpenWindow(const SdlOptions& options, std::string& error) {
    if (window_) return true;
    // Without a Wayland session, probing Wayland only prints complaints: go to X11 first.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen,dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // SDL falls back to drawing off screen when it finds no display; that is no window for a
    // person, so it counts as none unless asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        !(asked && driver == asked)) {
        error = "no display (SDL found only its '" + driver + "' video driver)";
        Close();
        return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    // The app's icon, from the same art as the desktop entry's.
    if (auto file = SdlSpriteCache::ArtFile("app_icon")) {
        std::string iconError;
        if (SDL_Surface* icon = SdlSpriteCache::Decode(*file, 64, 64, iconError)) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }
    // A software renderer presents through the plain window surface, not through OpenGL, so
    // that its pixels are the same on every machine (and no GL driver is loaded for it). A
    // machine without a GPU device would only get OpenGL through a software rasteriser, slower
    // to start and much bigger than SDL's own software renderer.
    const bool software = options.softwareRenderer || !HasGpuDevice();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
    if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        Close();
        return false;
    }
    draw_ = std::make_unique<SdlDraw>(renderer_);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        draw_->AllowPartialFrames((info.flags & SDL_RENDERER_SOFTWARE) != 0);
    std::string textError;
    // An error, not a warning: a release build shows only errors, and a window without its
    // texts is one, whichever thread set that level first.
    if (!draw_->OpenText(textError)) Log::Error("Window: texts are not drawn: {}", textError);
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    // Opening the sound device can take a tenth of a second (longest when there is none): it
    // waits until the first frame is on screen.
    audioWanted_ = options.audio;
    firstFramePresented_ = false;
    drawn_ = SdlDraw::Drawn::Whole;
    quitRequested_ = false;
    focused_ = true;
    appliedVSync_.reset();
    appliedNeverSleep_.reset();
    return true;
}

void SdlDriver::AttachEngine() {
    if (!window_ || attached_) return;
    attached_ = true;
    UpdateOutputSize();
    ApplyApplicationSettings();
    EventSystem::Ensure();
}

void SdlDriver::ApplyApplicationSettings() {
    if (!renderer_) return;
    const int vsync = Application::VSyncCount() > 0 ? 1 : 0;
    if (appliedVSync_ != vsync) {
        appliedVSync_ = vsync;
        // Turning it off where the renderer never had it is no news.
        if (SDL_RenderSetVSync(renderer_, vsync) != 0 && vsync)
            Log::Warning("Window: vertical sync cannot be turned {}: {}", vsync ? "on" : "off",
                         SDL_GetError());
    }
    // SDL holds the screen saver off by default; a game that lets the screen sleep says so.
    const bool neverSleep = Application::NeverSleep();
    if (appliedNeverSleep_ != neverSleep) {
        appliedNeverSleep_ = neverSleep;
        neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

void SdlDriver::OnFirstFramePresented() {
    if (SDL_getenv("LANE_BATTLE_REPORT_FIRST_FRAME")) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "first-frame-at-us %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
        std::fflush(stderr);
    }
    if (audioWanted_ && !audioInstalled_)
        if (auto audio = SdlAudioOutput::Open()) {
            AudioOutput::Install(std::move(audio));
            audioInstalled_ = true;
        }
}

void SdlDriver::Close() {
    if (audioInstalled_) {
        AudioOutput::Install(nullptr);
        audioInstalled_ = false;
    }
    if (draw_) draw_->Close();
    draw_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Quit();
        videoStarted_ = false;
    }
    // Back to the headless screen, so that canvas and screen units agree again (only the
    // engine half changed them: a window that failed to open may close beside a booting game).
    if (attached_)
        CanvasScaler::SetScreenSize(static_cast<int>(RectTransform::kCanvasWidth),
                                    static_cast<int>(RectTransform::kCanvasHeight));
    attached_ = false;
}

void SdlDriver::UpdateOutputSize() {
    if (!renderer_) return;
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    CanvasScaler::SetScreenSize(outputW_, outputH_);
}

Vector2 SdlDriver::EventToCanvas(int x, int y) const {
    // Mouse events come in window points; drawing happens in output pixels (they differ on
    // high-density screens).
    float kx = windowW_ > 0 ? static_cast<float>(outputW_) / windowW_ : 1;
    float ky = windowH_ > 0 ? static_cast<float>(outputH_) / windowH_ : 1;
    return CanvasScaler::ScreenToCanvas({x * kx, y * ky});
}

Vector2 SdlDriver::CanvasToWindow(Vector2 canvas) const {
    return CanvasScaler::CanvasToScreen(canvas);
}

void SdlDriver::FlushMove() {
    if (pendingMove_) Input::QueuePointerMove(*pendingMove_);
    pendingMove_.reset();
}

void SdlDriver::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quitRequested_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (focused_) {
                            focused_ = false;
                            Engine::SendAppPause(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (!focused_) {
                            focused_ = true;
                            Engine::SendAppPause(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateOutputSize();
                        if (draw_) draw_->Invalidate();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (draw_) draw_->Invalidate();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        quitRequested_ = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    FlushMove();
                    Input::QueuePointerDown(EventToCanvas(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    FlushMove();
                    Input::QueuePointerUp(EventToCanvas(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Only the last position of a burst of moves matters within one frame.
                pendingMove_ = EventToCanvas(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEWHEEL: {
                FlushMove();
                float k = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::QueueScroll({e.wheel.x * k, e.wheel.y * k});
                break;
            }
            case SDL_KEYDOWN:
                if (auto key = KeyOf(e.key.keysym.sym)) Input::QueueKeyDown(*key);
                break;
            case SDL_TEXTINPUT:
                Input::QueueText(e.text.text);
                break;
            default:
                break;
        }
    }
    FlushMove();
}

void SdlDriver::Draw() {
    drawn_ = draw_ ? draw_->Frame() : SdlDraw::Drawn::Nothing;
}

void SdlDriver::Present() {
    if (!renderer_) return;
    switch (drawn_) {
        case SdlDraw::Drawn::Nothing:
            // The window keeps showing the last frame.
            break;
        case SdlDraw::Drawn::Part: {
            // The software renderer draws into the window's own surface: only the changed
            // rectangle goes to the screen.
            SDL_Rect dirty = draw_->DirtyRect();
            SDL_RenderFlush(renderer_);
            if (SDL_UpdateWindowSurfaceRects(window_, &dirty, 1) != 0) SDL_RenderPresent(renderer_);
            break;
        }
        case SdlDraw::Drawn::Whole:
            SDL_RenderPresent(renderer_);
            break;
    }
    if (!firstFramePresented_ && drawn_ != SdlDraw::Drawn::Nothing) {
        firstFramePresented_ = true;
        OnFirstFramePresented();
    }
}

bool SdlDriver::Frame(double seconds) {
    if (!window_) return false;
    PollEvents();
    if (quitRequested_ || Engine::IsQuitting()) return false;
    Engine::Step(std::clamp(seconds, 0.0, kMaxStep));
    ApplyApplicationSettings();
    Draw();
    Present();
    return !quitRequested_ && !Engine::IsQuitting();
}

long SdlDriver::Run(double maxSeconds) {
    if (!window_) return 0;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return SDL_GetPerformanceCounter() / freq; };
    int fps = Application::TargetFrameRate();
    double step = fps > 0 ? 1.0 / fps : 1.0 / 60;
    double start = now(), last = start;
    long frames = 0;
    while (true) {
        double frameStart = now();
        double dt = frames == 0 ? step : frameStart - last;
        last = frameStart;
        if (!Frame(dt)) break;
        ++frames;
        if (maxSeconds >= 0 && now() - start >= maxSeconds) break;
        fps = Application::TargetFrameRate();
        if (fps > 0) {
            // Sleep to the frame's deadline, never spinning: the wake-up is rounded up to the
            // next millisecond, so a frame may come up to 1 ms late but never early.
            double left = 1.0 / fps - (now() - frameStart);
            if (left > 0) SDL_Delay(static_cast<Uint32>(std::ceil(left * 1000)));
        }
    }
    return frames;
}

bool SdlDriver::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!renderer_) return false;
    width = outputW_;
    height = outputH_;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                width * 4) == 0;
}

std::optional<Color> SdlDriver::PixelAt(int x, int y) {
    if (!renderer_ || x < 0 || y < 0 || x >= outputW_ || y >= outputH_) return std::nullopt;
    uint8_t px[4] = {};
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0)
        return std::nullopt;
    return Color{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
}
