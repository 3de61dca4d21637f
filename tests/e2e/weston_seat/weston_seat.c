/* A seat for a headless weston, driven by a test: weston's headless backend
 * has no input devices, and weston offers no protocol through which a client
 * could type or click (no virtual keyboard, no virtual pointer). Loaded with
 * --modules=.../tremvik-weston-seat.so, this module adds a seat with a
 * keyboard and a pointer, and listens on the UNIX socket named by
 * TREMVIK_WESTON_CONTROL for one command a connection:
 *   key CODE 1|0       a key (Linux input code) pressed or released
 *   move X Y           the pointer to X, Y on the output
 *   button CODE 1|0    a pointer button pressed or released
 *   views              every visible window, top first, one a line:
 *                      title|x|y|width|height|keyboard|maximised
 *   display            the X display weston's Xwayland serves, if any
 * Each command is answered with its lines and "ok", or "error ...". The
 * events go through weston's own input path: the shell's bindings
 * (click to activate, Super+Shift+M to maximise) see them as they see a
 * real keyboard's and mouse's. */

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>
#include <wayland-server-core.h>

/* Exported by libweston 10 but declared only in its private backend.h. */
struct xkb_keymap;
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *compositor,
                      const char *seat_name);
int weston_seat_init_pointer(struct weston_seat *seat);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
void notify_motion_absolute(struct weston_seat *seat, const struct timespec *time, double x,
                            double y);
void notify_button(struct weston_seat *seat, const struct timespec *time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat *seat);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[]);

struct test_seat {
  struct weston_compositor *compositor;
  struct weston_seat seat;
  int listener;
};

static void now(struct timespec *time) {
  clock_gettime(CLOCK_MONOTONIC, time);
}

static void list_views(struct test_seat *test, FILE *out) {
  struct weston_keyboard *keyboard = weston_seat_get_keyboard(&test->seat);
  struct weston_surface *focus = keyboard ? keyboard->focus : NULL;
  struct weston_layer *layer;
  wl_list_for_each(layer, &test->compositor->layer_list, link) {
    struct weston_view *view;
    wl_list_for_each(view, &layer->view_list.link, layer_link.link) {
      struct weston_desktop_surface *desktop = weston_surface_get_desktop_surface(view->surface);
      if (desktop == NULL || !weston_surface_is_mapped(view->surface)) {
        continue;
      }
      struct weston_geometry frame = weston_desktop_surface_get_geometry(desktop);
      const char *title = weston_desktop_surface_get_title(desktop);
      fprintf(out, "%s|%d|%d|%d|%d|%d|%d\n", title ? title : "", (int)view->geometry.x + frame.x,
              (int)view->geometry.y + frame.y, frame.width, frame.height,
              focus != NULL && weston_surface_get_main_surface(focus) == view->surface,
              weston_desktop_surface_get_maximized(desktop));
    }
  }
}

static int run(struct test_seat *test, const char *command, FILE *out) {
  struct timespec time;
  char name[16];
  int a = 0, b = 0;
  int fields = sscanf(command, "%15s %d %d", name, &a, &b);
  now(&time);
  if (fields == 3 && strcmp(name, "key") == 0) {
    notify_key(&test->seat, &time, (uint32_t)a,
               b ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED,
               STATE_UPDATE_AUTOMATIC);
  } else if (fields == 3 && strcmp(name, "move") == 0) {
    notify_motion_absolute(&test->seat, &time, a, b);
    notify_pointer_frame(&test->seat);
  } else if (fields == 3 && strcmp(name, "button") == 0) {
    notify_button(&test->seat, &time, a,
                  b ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    notify_pointer_frame(&test->seat);
  } else if (fields == 1 && strcmp(name, "views") == 0) {
    list_views(test, out);
  } else if (fields == 1 && strcmp(name, "display") == 0) {
    const char *display = getenv("DISPLAY");
    fprintf(out, "%s\n", display ? display : "");
  } else {
    fprintf(out, "error: unknown command %s\n", command);
    return -1;
  }
  fprintf(out, "ok\n");
  return 0;
}

/* One command a connection: the test's client writes a line and reads the
 * answer until the socket closes. */
static int on_connection(int fd, uint32_t mask, void *data) {
  (void)mask;
  struct test_seat *test = data;
  int client = accept(fd, NULL, NULL);
  if (client < 0) {
    return 0;
  }
  char command[256];
  size_t length = 0;
  while (length + 1 < sizeof command) {
    ssize_t got = read(client, command + length, sizeof command - 1 - length);
    if (got <= 0) {
      break;
    }
    length += (size_t)got;
    if (memchr(command, '\n', length) != NULL) {
      break;
    }
  }
  command[length] = '\0';
  command[strcspn(command, "\n")] = '\0';
  FILE *out = fdopen(client, "w");
  if (out == NULL) {
    close(client);
    return 0;
  }
  run(test, command, out);
  fclose(out);
  return 0;
}

int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[]) {
  (void)argc;
  (void)argv;
  const char *path = getenv("TREMVIK_WESTON_CONTROL");
  struct sockaddr_un address = {.sun_family = AF_UNIX};
  if (path == NULL || strlen(path) >= sizeof address.sun_path) {
    weston_log("test seat: TREMVIK_WESTON_CONTROL names no usable socket path\n");
    return -1;
  }
  strcpy(address.sun_path, path);

  struct test_seat *test = calloc(1, sizeof *test);
  if (test == NULL) {
    return -1;
  }
  test->compositor = compositor;
  test->listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (test->listener < 0 ||
      bind(test->listener, (struct sockaddr *)&address, sizeof address) != 0 ||
      listen(test->listener, 4) != 0) {
    weston_log("test seat: cannot listen on %s: %s\n", path, strerror(errno));
    if (test->listener >= 0) {
      close(test->listener);
    }
    free(test);
    return -1;
  }
  weston_seat_init(&test->seat, compositor, "tremvik-test");
  weston_seat_init_pointer(&test->seat);
  weston_seat_init_keyboard(&test->seat, NULL);
  wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), test->listener,
                       WL_EVENT_READABLE, on_connection, test);
  weston_log("test seat: listening on %s\n", path);
  return 0;
}
