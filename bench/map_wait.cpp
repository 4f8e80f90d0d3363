// Starts a program and returns as soon as the X server maps a window of that program (its _NET_WM_PID), then
// kills it: one launch-to-window cycle, for timing with hyperfine. Exits 1 when no window comes within 60 s.
// Usage: map_wait <program> [arguments...]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool ownedBy(xcb_connection_t* x, xcb_window_t window, xcb_atom_t pidAtom, pid_t pid) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
  if (!reply || xcb_get_property_value_length(reply.get()) != 4) return false;
  return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) ==
         static_cast<std::uint32_t>(pid);
}

int finish(pid_t child, int code) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: map_wait <program> [arguments...]\n");
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "map_wait: cannot connect to the X server (DISPLAY)\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const xcb_atom_t pidAtom = atom(x, "_NET_WM_PID");
  // Without a window manager, a top-level window's map is reported to the root's substructure listeners.
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);
  fcntl(xcb_get_file_descriptor(x), F_SETFD, FD_CLOEXEC);

  const pid_t child = fork();
  if (child < 0) {
    std::perror("map_wait: fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("map_wait: exec");
    _exit(127);
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
  while (std::chrono::steady_clock::now() < deadline) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      const Reply<xcb_generic_event_t> owned(event);
      if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
      if (ownedBy(x, map->window, pidAtom, child)) return finish(child, 0);
    }
    if (xcb_connection_has_error(x)) break;
    if (waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "map_wait: %s ended before showing a window\n", argv[1]);
      return 1;
    }
    poll(&fd, 1, 100);
  }
  std::fprintf(stderr, "map_wait: no window of %s was mapped\n", argv[1]);
  return finish(child, 1);
}
