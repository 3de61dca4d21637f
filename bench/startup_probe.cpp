// Measures one start of a program under X: the time from exec to its first
// top-level window being mapped, the time to the first drawing into that
// window, and the program's peak resident memory once it has settled.
//
//   startup_probe [--settle MS] [--timeout MS] COMMAND [ARGS...]
//
// prints one line "map_ms frame_ms peak_rss_kb" and ends the program it
// started. The DAMAGE extension reports drawing; the probe tracks the root
// window before the program exists, so no drawing can slip past it. Without a
// window manager, top-level windows are children of the root.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "startup_probe: %s\n", what);
  std::exit(2);
}

// The high-water mark of resident memory, VmHWM, in kB.
long peak_rss_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = -1;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      break;
    }
    status.ignore(1 << 12, '\n');
  }
  return value;
}

struct Rect {
  int x, y, width, height;
  bool overlaps(const xcb_rectangle_t &r) const {
    return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
  }
};

class Probe {
public:
  Probe() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_))
      fail("cannot open the display");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present)
      fail("the X server has no DAMAGE extension");
    damage_notify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                        nullptr));

    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_damage_create(connection_, xcb_generate_id(connection_), root_,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Settle the requests above before the program starts.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
      free(event);
  }

  ~Probe() { xcb_disconnect(connection_); }

  struct Times {
    double map_ms = -1;
    double frame_ms = -1;
  };

  // Waits for the map of the first top-level window and the first drawing
  // into it, measured from `start`.
  Times watch(pid_t program, Clock::time_point start, int timeout_ms) {
    Times times;
    std::optional<Rect> window;
    const int fd = xcb_get_file_descriptor(connection_);
    while (times.frame_ms < 0) {
      xcb_generic_event_t *event = xcb_poll_for_event(connection_);
      if (!event) {
        if (xcb_connection_has_error(connection_))
          fail("lost the display");
        const int left = timeout_ms - static_cast<int>(ms_since(start));
        if (left <= 0)
          fail("timed out waiting for the window");
        if (waitpid(program, nullptr, WNOHANG) == program)
          fail("the program ended before it drew its window");
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, std::min(left, 50));
        continue;
      }
      const int type = event->response_type & 0x7F;
      if (type == XCB_MAP_NOTIFY && !window) {
        const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
        if (map->event == root_ && !map->override_redirect) {
          times.map_ms = ms_since(start);
          window = geometry(map->window);
        }
      } else if (type == damage_notify_ && window) {
        const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
        if (window->overlaps(damage->area))
          times.frame_ms = ms_since(start);
      }
      free(event);
    }
    return times;
  }

private:
  Rect geometry(xcb_window_t w) {
    xcb_get_geometry_reply_t *g =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, w), nullptr);
    if (!g)
      fail("the window vanished");
    Rect r{g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width};
    free(g);
    return r;
  }

  xcb_connection_t *connection_;
  xcb_window_t root_ = 0;
  int damage_notify_ = 0;
};

} // namespace

int main(int argc, char **argv) {
  int settle_ms = 300;
  int timeout_ms = 20000;
  int first = 1;
  for (; first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
    if (std::strcmp(argv[first], "--settle") == 0)
      settle_ms = std::atoi(argv[first + 1]);
    else if (std::strcmp(argv[first], "--timeout") == 0)
      timeout_ms = std::atoi(argv[first + 1]);
    else
      fail("unknown option");
  }
  if (first >= argc)
    fail("usage: startup_probe [--settle MS] [--timeout MS] COMMAND [ARGS...]");

  Probe probe;
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0)
    fail("cannot fork");
  if (pid == 0) {
    execvp(argv[first], argv + first);
    std::perror(argv[first]);
    _exit(127);
  }

  const Probe::Times times = probe.watch(pid, start, timeout_ms);
  // Memory is read once the program has had time to finish what follows its
  // first frame, so the figure is its peak while idle, not a snapshot mid-start.
  usleep(static_cast<useconds_t>(settle_ms) * 1000);
  const long rss = peak_rss_kb(pid);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);

  std::printf("%.2f %.2f %ld\n", times.map_ms, times.frame_ms, rss);
  return 0;
}
