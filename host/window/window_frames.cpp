// SPDX-License-Identifier: GPL-3.0-or-later
// The window shows the machine's frames: uploaded when they change, scaled
// (by the graphics processor or here), with the screenshot's flash and the
// volume drawn over them, presented at the refresh or as an answer is due.
#include "host/window/window_state.h"


#include <SDL2/SDL.h>
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/window_icon.h"
#include "host/suite.h"
#include "host/user_dirs.h"
#include "host/window/audio.h"
#include "host/window/cpu_scaling.h"
#include "host/window/keymap.h"
#include "host/window/window_fullscreen.h"
#include "host/window/window_internal.h"
#include "host/window/window_screenshot.h"
#include "host/window/window_view.h"

namespace host::window_parts {

// ---- Showing frames -------------------------------------------------------------

// The machine's picture differs from the one uploaded (or none is).
bool frame_changed(const window_state& w) {
    return !w.have_frame || w.look_changed || w.machine->video_generation() != w.shown_generation;
}


// A minimised or hidden window shows nothing; it is drawn again when it comes back.
bool window_shown(const window_state& w) {
    return !(SDL_GetWindowFlags(w.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

bool upload_frame(window_state& w) {
    w.machine->render(w.image, true);
    apply_look(w.image, w.shown_look);
    w.look_changed = false;
    w.shown_generation = w.machine->video_generation();
    const int iw = w.image.width, ih = w.image.height;
    if (iw <= 0 || ih <= 0 || w.image.pixels.size() < static_cast<size_t>(iw) * ih) return false;
    if (w.cpu_scaling) {
        w.source_w = iw;
        w.source_h = ih;
        w.scaled_stale = true;
        w.have_frame = true;
        return true;
    }
    if (!w.source || w.source_w != iw || w.source_h != ih) {
        if (w.source) SDL_DestroyTexture(w.source);
        w.source = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, iw, ih);
        if (!w.source) return false;
        SDL_SetTextureScaleMode(w.source, SDL_ScaleModeNearest);
        w.source_w = iw;
        w.source_h = ih;
    }
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(w.source, nullptr, &texels, &pitch) != 0) return false;
    for (int y = 0; y < ih; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) +
                                                static_cast<size_t>(y) * pitch);
        const uint8_t* src = &w.image.pixels[static_cast<size_t>(y) * iw];
        for (int x = 0; x < iw; ++x) row[x] = 0xFF000000u | w.image.palette[src[x]];
    }
    SDL_UnlockTexture(w.source);
    w.have_frame = true;
    return true;
}

// The picture at its size, scaled here when the frame or the size changed.
void draw_scaled_on_cpu(window_state& w, const SDL_Rect& dest, bool whole) {
    if (dest.w <= 0 || dest.h <= 0) return;
    if (!w.scaled || w.scaled_w != dest.w || w.scaled_h != dest.h) {
        if (w.scaled) SDL_DestroyTexture(w.scaled);
        w.scaled = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, dest.w, dest.h);
        if (!w.scaled) return;
        w.scaled_w = dest.w;
        w.scaled_h = dest.h;
        w.scaled_stale = true;
        w.scaler.valid = false;  // a new texture: every row
    }
    int first = 0, last = -1;
    if (w.scaled_stale) {
        // Only the rows the frame changed (all of them in a new texture).
        if (scale_prepare(w.scaler, w.image, dest.w, dest.h, first, last)) {
            SDL_Rect rows{0, first, dest.w, last - first + 1};
            void* texels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(w.scaled, &rows, &texels, &pitch) != 0) return;
            scale_rows(w.scaler, first, last, static_cast<uint32_t*>(texels), pitch);
            SDL_UnlockTexture(w.scaled);
        }
        w.scaled_stale = false;
    }
    if (whole) {
        SDL_RenderCopy(w.renderer, w.scaled, nullptr, &dest);
    } else if (last >= first) {
        SDL_Rect rows{0, first, dest.w, last - first + 1};
        SDL_Rect to{dest.x, dest.y + first, dest.w, last - first + 1};
        SDL_RenderCopy(w.renderer, w.scaled, &rows, &to);
    }
}

// The window's surface, when the picture can be scaled straight into it.
SDL_Surface* direct_surface(window_state& w) {
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return nullptr;
    const Uint32 f = surface->format->format;
    return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

// The picture scaled into the window's surface: all of it (`whole`) or the
// parts of it the frame changed, each kept for the present.
bool draw_scaled_into_surface(window_state& w, const SDL_Rect& dest, bool whole) {
    SDL_Surface* surface = direct_surface(w);
    if (!surface) return false;
    w.changed_parts.clear();
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        w.scaler.valid = false;  // every row
        w.scaled_stale = true;
    }
    if (!w.scaled_stale || dest.w <= 0 || dest.h <= 0) return true;
    w.scaled_stale = false;
    int first = 0, last = -1;
    if (!scale_prepare(w.scaler, w.image, dest.w, dest.h, first, last)) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;
    for (scale_rect part : changed_rects(w.scaler, first, last)) {
        // Only what lies on the surface (the picture always does).
        const SDL_Rect on{dest.x + part.x, dest.y + part.y, part.w, part.h};
        SDL_Rect inside{};
        const SDL_Rect all{0, 0, surface->w, surface->h};
        if (!SDL_IntersectRect(&on, &all, &inside) || !SDL_RectEquals(&on, &inside)) continue;
        auto* at = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                               static_cast<size_t>(on.y) * surface->pitch) +
                   on.x;
        scale_part(w.scaler, part, at, surface->pitch);
        w.changed_parts.push_back(on);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

// The frame goes up by whole multiples with nearest pixels into a texture just
// larger than the picture, and that comes down to the picture's size with
// linear filtering: crisp pixels of even shape at any size.
void draw_scaled_picture(window_state& w) {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(w.renderer, &out_w, &out_h);
    if (w.cpu_scaling && w.have_frame) {
        const view_rect picture =
            picture_rect(out_w, out_h, w.source_w, w.source_h, w.whole_multiples);
        const SDL_Rect dest{picture.x, picture.y, picture.w, picture.h};
        // The whole window again after a resize, an expose or a flash;
        // otherwise the surface still shows the rest.
        const bool whole = !w.surface_whole || w.repaint || flashing(w) || w.volume_drawn ||
                           volume_showing(w) || !SDL_RectEquals(&dest, &w.surface_dest);
        w.picture = picture;
        w.present_parts = !whole && draw_scaled_into_surface(w, dest, whole);
        if (whole && !draw_scaled_into_surface(w, dest, whole)) {
            SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
            SDL_RenderClear(w.renderer);
            draw_scaled_on_cpu(w, dest, whole);
        } else if (!whole && !w.present_parts) {
            draw_scaled_on_cpu(w, dest, whole);
        }
        w.surface_whole = !flashing(w) && !volume_showing(w);
        w.surface_dest = dest;
        return;
    }
    w.surface_whole = false;
    w.present_parts = false;
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    if (!w.have_frame) return;
    w.picture = picture_rect(out_w, out_h, w.source_w, w.source_h, w.whole_multiples);
    SDL_Rect dest{w.picture.x, w.picture.y, w.picture.w, w.picture.h};
    int kx = (w.picture.w + w.source_w - 1) / w.source_w;
    int ky = (w.picture.h + w.source_h - 1) / w.source_h;
    bool exact = kx * w.source_w == w.picture.w && ky * w.source_h == w.picture.h;
    int sharp_w = kx * w.source_w, sharp_h = ky * w.source_h;
    if (exact || !w.targets || sharp_w > 8192 || sharp_h > 8192) {
        SDL_SetTextureScaleMode(w.source, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_RenderCopy(w.renderer, w.source, nullptr, &dest);
        return;
    }
    if (!w.sharp || w.sharp_w != sharp_w || w.sharp_h != sharp_h) {
        if (w.sharp) SDL_DestroyTexture(w.sharp);
        w.sharp = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    sharp_w, sharp_h);
        w.sharp_w = sharp_w;
        w.sharp_h = sharp_h;
        if (w.sharp) SDL_SetTextureScaleMode(w.sharp, SDL_ScaleModeLinear);
    }
    SDL_SetTextureScaleMode(w.source, SDL_ScaleModeNearest);
    if (!w.sharp || SDL_SetRenderTarget(w.renderer, w.sharp) != 0) {
        SDL_RenderCopy(w.renderer, w.source, nullptr, &dest);
        return;
    }
    SDL_RenderCopy(w.renderer, w.source, nullptr, nullptr);
    SDL_SetRenderTarget(w.renderer, nullptr);
    SDL_RenderCopy(w.renderer, w.sharp, nullptr, &dest);
}

// After a screenshot the picture flashes white and fades back within a
// quarter of a second, so the child sees that it was taken.
void draw_flash(window_state& w) {
    if (w.flash_due) {
        // From the first frame that shows it, however busy the machine was.
        w.flash_due = false;
        w.flash_end = steady::now() + flash_length;
    }
    if (!flashing(w)) return;
    const double left = std::chrono::duration<double>(w.flash_end - steady::now()) / flash_length;
    SDL_Rect dest{w.picture.x, w.picture.y, w.picture.w, w.picture.h};
    SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(w.renderer, 255, 255, 255,
                           static_cast<uint8_t>(std::lround(210 * left)));
    SDL_RenderFillRect(w.renderer, &dest);
    SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_NONE);
}

// After a volume key, for a moment: a loudspeaker and a row of ten bars, as
// many lit as tenths of the volume, low on the picture, read without words.
void draw_volume(window_state& w) {
    w.volume_drawn = volume_showing(w);
    if (!w.volume_drawn) return;
    const view_rect& p = w.picture;
    const int unit = std::max(2, p.h / 60);  // the bars' gap
    const int bar_w = std::max(4, p.w / 40), bar_h = std::max(8, p.h / 12);
    const int icon_w = bar_h;
    const int box_w = icon_w + 10 * (bar_w + unit) + 3 * unit, box_h = bar_h + 2 * unit;
    const int box_x = p.x + (p.w - box_w) / 2, box_y = p.y + p.h - box_h - p.h / 10;
    SDL_Rect box{box_x, box_y, box_w, box_h};
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(w.renderer, &box);
    SDL_SetRenderDrawColor(w.renderer, 255, 255, 255, 255);
    SDL_RenderDrawRect(w.renderer, &box);
    // The loudspeaker: a small box and its cone widening to the right.
    const int ix = box_x + unit, iy = box_y + unit;
    SDL_Rect magnet{ix, iy + bar_h / 3, icon_w / 3, bar_h / 3};
    SDL_RenderFillRect(w.renderer, &magnet);
    for (int x = icon_w / 3; x < icon_w - unit; ++x) {
        const int half = bar_h / 6 + (x - icon_w / 3) * (bar_h / 3) / std::max(1, icon_w * 2 / 3);
        SDL_RenderDrawLine(w.renderer, ix + x, iy + bar_h / 2 - half, ix + x, iy + bar_h / 2 + half);
    }
    const bool muted = audio_muted();
    for (int i = 0; i < 10; ++i) {
        const bool lit = !muted && w.volume >= (i + 1) * volume_step;
        // Each bar a little taller than the one before, the lit ones green.
        const int h = bar_h * (4 + i) / 13;
        SDL_Rect bar{ix + icon_w + unit + i * (bar_w + unit), iy + bar_h - h, bar_w, h};
        if (lit)
            SDL_SetRenderDrawColor(w.renderer, 80, 220, 80, 255);
        else
            SDL_SetRenderDrawColor(w.renderer, 70, 70, 70, 255);
        SDL_RenderFillRect(w.renderer, &bar);
    }
}

void draw_picture(window_state& w) {
    draw_scaled_picture(w);
    if (w.have_frame) draw_flash(w);
    if (w.have_frame) draw_volume(w);
}

void show_frame(window_state& w) {
    steady::time_point begin = steady::now();
    bool had_frame = w.have_frame;
    const bool changed = frame_changed(w);
    if (changed) upload_frame(w);
    draw_picture(w);
    if (!w.present_parts) {
        SDL_RenderPresent(w.renderer);
    } else if (!w.changed_parts.empty()) {
        // The software renderer's present is the surface's whole update.
        SDL_RenderFlush(w.renderer);
        SDL_UpdateWindowSurfaceRects(w.window, w.changed_parts.data(),
                                     static_cast<int>(w.changed_parts.size()));
    }
    if (changed && w.input_pending) {
        // The first changed picture after an input: how long the user waited.
        const double waited_ms = static_cast<double>(SDL_GetTicks() - w.input_ticks);
        w.stats.inputs_shown += 1;
        w.stats.input_to_screen_ms_total += waited_ms;
        w.stats.input_to_screen_ms_max = std::max(w.stats.input_to_screen_ms_max, waited_ms);
        w.input_pending = false;
    }
    if (changed && w.press_pending) {
        const double waited_ms = static_cast<double>(SDL_GetTicks() - w.press_ticks);
        w.stats.presses_shown += 1;
        w.stats.press_to_screen_ms_total += waited_ms;
        w.stats.press_to_screen_ms_max = std::max(w.stats.press_to_screen_ms_max, waited_ms);
        w.press_pending = false;
    }
    w.repaint = false;
    steady::time_point end = steady::now();
    ++w.stats.frames_shown;
    w.stats.show_seconds += seconds_between(begin, end);
    if (!had_frame && w.have_frame) w.stats.first_frame_ms = 1000 * seconds_between(w.started, end);
    w.next_show = end + w.frame_interval;
}

// (A volume on the picture is drawn until its moment is over, and once
// more without it.)
bool frame_pending(const window_state& w) {
    return w.repaint || frame_changed(w) || flashing(w) || w.volume_drawn || volume_showing(w);
}

void show_if_due(window_state& w) {
    if (window_shown(w) && frame_pending(w) && steady::now() >= w.next_show) show_frame(w);
}

}  // namespace host::window_parts
