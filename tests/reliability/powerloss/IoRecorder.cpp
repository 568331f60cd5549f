// A library preloaded into the app (LD_PRELOAD) that records, in order, every
// call that changes a file under one folder or makes it durable: files made,
// written, cut and synced, names renamed and removed, folders made and synced.
// The power-loss test replays the record to find every state a disk could be
// left in. Nothing the calls do is changed; only a record is written.
//
//   RESIDUE_IO_ROOT   the folder whose files are recorded (absolute)
//   RESIDUE_IO_LOG    the record, made new
//   RESIDUE_IO_MARKS  a file whose writes are recorded as marks (the app's store trace)
//
// The record is a list of events, each a header (kind, two lengths, offset)
// followed by its path, a second path or the bytes written (IoRecord.h).

#include <dlfcn.h>
#include <limits.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "IoRecord.h"

namespace {

using residue::powerloss::EventHeader;
using residue::powerloss::EventKind;

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using WritevFn = ssize_t (*)(int, const struct iovec*, int);
using TruncateFn = int (*)(int, off_t);
using SyncFn = int (*)(int);
using RenameFn = int (*)(const char*, const char*);
using RenameAtFn = int (*)(int, const char*, int, const char*);
using RenameAt2Fn = int (*)(int, const char*, int, const char*, unsigned);
using UnlinkFn = int (*)(const char*);
using UnlinkAtFn = int (*)(int, const char*, int);
using MkdirFn = int (*)(const char*, mode_t);
using MkdirAtFn = int (*)(int, const char*, mode_t);
using MkstempFn = int (*)(char*);
using CloseFn = int (*)(int);

// The next definitions of the calls this library replaces, filled in by Init. The functions below
// must go through these pointers, because calling the plain name would enter the replacement
// again.
struct Real {
    OpenFn open;
    OpenAtFn openat;
    WriteFn write;
    PwriteFn pwrite, pwrite64;
    WritevFn writev;
    TruncateFn ftruncate, ftruncate64;
    SyncFn fsync, fdatasync;
    RenameFn rename;
    RenameAtFn renameat;
    RenameAt2Fn renameat2;
    UnlinkFn unlink, rmdir;
    UnlinkAtFn unlinkat;
    MkdirFn mkdir;
    MkdirAtFn mkdirat;
    MkstempFn mkstemp, mkstemp64;
    CloseFn close;
};

Real real;
// Guards Init, so that the first replaced call, from whichever thread, fills `real` before it is
// used.
pthread_once_t once = PTHREAD_ONCE_INIT;
// Held while one whole event is written, so that the header, paths and bytes of two threads'
// events do not mix in the record.
pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
// Below zero means that nothing is recorded and the calls are just passed on.
int logFd = -1;
char root[PATH_MAX];
// Stays 0 until the root is resolved, and UnderRoot refuses every path while it is 0.
size_t rootLength = 0;
// Starts as zeros, and an empty string means no marks file. The text is taken from the environment
// unresolved and compared with paths read from /proc, so it has to be the absolute path with its
// links resolved.
char marks[PATH_MAX];

template <typename F>
void Find(F& out, const char* name) {
    // RTLD_NEXT searches the libraries after this one, which finds the C library's function and
    // not the replacement of the same name here.
    out = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The pointers are found before the settings are read, as the calls must still work when the early
// return below leaves recording off.
void Init() {
    Find(real.open, "open");
    Find(real.openat, "openat");
    Find(real.write, "write");
    Find(real.pwrite, "pwrite");
    Find(real.pwrite64, "pwrite64");
    Find(real.writev, "writev");
    Find(real.ftruncate, "ftruncate");
    Find(real.ftruncate64, "ftruncate64");
    Find(real.fsync, "fsync");
    Find(real.fdatasync, "fdatasync");
    Find(real.rename, "rename");
    Find(real.renameat, "renameat");
    Find(real.renameat2, "renameat2");
    Find(real.unlink, "unlink");
    Find(real.rmdir, "rmdir");
    Find(real.unlinkat, "unlinkat");
    Find(real.mkdir, "mkdir");
    Find(real.mkdirat, "mkdirat");
    Find(real.mkstemp, "mkstemp");
    Find(real.mkstemp64, "mkstemp64");
    Find(real.close, "close");
    const char* rootVariable = getenv("RESIDUE_IO_ROOT");
    const char* logVariable = getenv("RESIDUE_IO_LOG");
    const char* marksVariable = getenv("RESIDUE_IO_MARKS");
    // realpath needs the root to exist already. It also resolves links, so that the root compares
    // equal to the resolved paths that /proc and PathAt give.
    if (!rootVariable || !logVariable || !realpath(rootVariable, root)) return;
    rootLength = strlen(root);
    // One byte less than the array is copied, so the last zero stays and ends the string.
    if (marksVariable) strncpy(marks, marksVariable, sizeof marks - 1);
    // Goes through the real call: open() here would call Ready again while pthread_once is still
    // running Init, and wait on itself. O_CLOEXEC keeps the descriptor out of programs the app
    // executes.
    logFd = real.open(logVariable, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
}

// Must come first in a replacement that uses `real`, since the app or another library may call it
// before anything else here has run.
void Ready() { pthread_once(&once, Init); }

bool Recording() { return logFd >= 0; }

// The absolute path an open descriptor names now, or false (a pipe, a file removed since).
bool PathOfFd(int fd, char* out) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, out, PATH_MAX - 1);
    // readlink writes no ending zero, so one byte was kept free for it.
    if (length <= 0) return false;
    out[length] = '\0';
    // A pipe's link reads like "pipe:[123]", with no leading slash. The kernel adds " (deleted)"
    // to the path of a removed file, which has no name left to record it under.
    return out[0] == '/' && !strstr(out, " (deleted)");
}

// The absolute path of `name` relative to `dirFd` (AT_FDCWD: the working folder),
// the folder part resolved; false when it cannot be told.
bool PathAt(int dirFd, const char* name, char* out) {
    char base[PATH_MAX];
    // An absolute name ignores `dirFd`, as the system's own calls do.
    if (name[0] == '/') {
        base[0] = '\0';
    } else if (dirFd == AT_FDCWD) {
        if (!getcwd(base, sizeof base)) return false;
    } else if (!PathOfFd(dirFd, base)) {
        return false;
    }
    char joined[PATH_MAX * 2];
    // With a base of "/a/b" and the name "c/d" this gives "/a/b/c/d", which is then split into the
    // folder "/a/b/c", to be resolved, and the last part "d".
    snprintf(joined, sizeof joined, name[0] == '/' ? "%s%s" : "%s/%s", base, name);
    // The folder resolved, the last part as it is: it may not exist (yet, or any more).
    char* slash = strrchr(joined, '/');
    if (!slash) return false;
    *slash = '\0';
    char folder[PATH_MAX];
    // For a name directly under "/", such as "/x", cutting at the slash leaves an empty string,
    // which stands for "/".
    if (!realpath(joined[0] ? joined : "/", folder)) return false;
    // A folder of "/" is written as nothing, or "/x" would come out as "//x".
    const int written = snprintf(out, PATH_MAX, "%s/%s", strcmp(folder, "/") == 0 ? "" : folder, slash + 1);
    // snprintf returns the length it needed, so PATH_MAX or more means the path was cut short and
    // cannot be used.
    return written > 0 && written < PATH_MAX;
}

bool UnderRoot(const char* path) {
    // The byte after the prefix has to be a slash or the end: with the root "/tmp/run",
    // "/tmp/run/a" and "/tmp/run" match, but "/tmp/runner/a" does not.
    return rootLength > 0 && strncmp(path, root, rootLength) == 0 && (path[rootLength] == '/' || path[rootLength] == '\0');
}

bool IsMarks(const char* path) { return marks[0] != '\0' && strcmp(path, marks) == 0; }

// Uses the real write, so that the record's own bytes do not pass through the recording write(). A
// short write goes on from where it stopped.
void WriteAll(const void* bytes, size_t size) {
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = real.write(logFd, at, size);
        if (written <= 0) {
            if (written < 0 && errno == EINTR) continue;
            return;
        }
        at += written;
        size -= static_cast<size_t>(written);
    }
}

// One event; paths are relative to the root ("" for the root itself).
void Record(EventKind kind, const char* path, const char* second, std::uint64_t offset, const void* data,
            std::uint64_t dataLength) {
    // Writing the event may change errno, and the app must find it as it was before.
    const int saved = errno;
    // Needs a path that passed UnderRoot. With the root "/t/r", "/t/r/a/b" gives "a/b", and "/t/r"
    // itself gives the empty string at its end.
    auto relative = [](const char* p) { return p[rootLength] == '/' ? p + rootLength + 1 : p + rootLength; };
    // The marks file may lie outside the root, where cutting off the root's length would make no
    // sense, so a mark carries no path.
    const char* first = kind == EventKind::Mark ? "" : relative(path);
    const char* other = second ? relative(second) : "";
    EventHeader header{};
    header.kind = static_cast<std::uint32_t>(kind);
    // The strings are written without their ending zeros; a reader finds where each part stops
    // from these lengths alone.
    header.pathLength = static_cast<std::uint32_t>(strlen(first));
    header.secondLength = static_cast<std::uint32_t>(strlen(other));
    header.offset = offset;
    header.dataLength = dataLength;
    // Events stand in the record in the order their threads get this lock, which is after the
    // recorded call has returned.
    pthread_mutex_lock(&lock);
    WriteAll(&header, sizeof header);
    WriteAll(first, header.pathLength);
    WriteAll(other, header.secondLength);
    if (dataLength > 0) WriteAll(data, dataLength);
    pthread_mutex_unlock(&lock);
    errno = saved;
}

// A descriptor just opened: whether `created` (it did not exist before) or
// cut to nothing by O_TRUNC.
void Opened(int fd, bool existed, int flags) {
    char path[PATH_MAX];
    // The path is taken from the descriptor and not from the name the caller gave, so a relative
    // name, a folder descriptor and a mkstemp pattern all come out alike.
    if (fd < 0 || !Recording() || !PathOfFd(fd, path) || !UnderRoot(path)) return;
    struct stat status {};
    if (fstat(fd, &status) != 0) return;
    // A new file is empty already, so O_TRUNC needs no second event for it.
    if (!existed) {
        Record(S_ISDIR(status.st_mode) ? EventKind::Mkdir : EventKind::Create, path, nullptr, 0, nullptr, 0);
    } else if ((flags & O_TRUNC) && S_ISREG(status.st_mode)) {
        Record(EventKind::Truncate, path, nullptr, 0, nullptr, 0);
    }
}

bool Exists(int dirFd, const char* name) {
    struct stat status {};
    // Links are followed, so a link to a missing file counts as not existing, which fits open():
    // with O_CREAT it makes the link's target.
    return fstatat(dirFd, name, &status, 0) == 0;
}

mode_t ModeOf(int flags, va_list& arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// Records the count the call returned, not the size asked for: if 1000 of 4096 bytes were written,
// the event holds 1000. A failed or empty write leaves no event.
void Written(int fd, off_t offset, const void* bytes, ssize_t written) {
    if (written <= 0 || !Recording()) return;
    char path[PATH_MAX];
    if (!PathOfFd(fd, path)) return;
    // Checked before the root, so that a marks file inside the recorded folder gives marks and not
    // writes.
    if (IsMarks(path)) {
        Record(EventKind::Mark, path, nullptr, 0, bytes, static_cast<std::uint64_t>(written));
    } else if (UnderRoot(path)) {
        Record(EventKind::Write, path, nullptr, static_cast<std::uint64_t>(offset), bytes,
               static_cast<std::uint64_t>(written));
    }
}

// Where a write(2) lands: the end for O_APPEND, else the descriptor's offset.
off_t WriteOffset(int fd) {
    // Has to run before the write, which moves both the descriptor's offset and the file's end.
    const int flags = fcntl(fd, F_GETFL);
    // With O_APPEND the kernel moves to the end at each write, so the current offset may be stale;
    // the size before the write is where the bytes go.
    if (flags >= 0 && (flags & O_APPEND)) {
        struct stat status {};
        return fstat(fd, &status) == 0 ? status.st_size : 0;
    }
    // A move by 0 just reads the offset. It fails on a pipe, but Written drops a pipe's event
    // anyway because it has no path.
    return lseek(fd, 0, SEEK_CUR);
}

// A failed sync is left out, as the replay would otherwise count earlier operations as durable.
// The descriptor may be a folder's, which is what makes names durable.
void Synced(int fd, int result) {
    char path[PATH_MAX];
    if (result == 0 && Recording() && PathOfFd(fd, path) && UnderRoot(path))
        Record(EventKind::Sync, path, nullptr, 0, nullptr, 0);
}

// Can resolve the path after the call, because a name just made has its folder in place.
void Named(EventKind kind, int dirFd, const char* name, int result) {
    char path[PATH_MAX];
    if (result == 0 && Recording() && PathAt(dirFd, name, path) && UnderRoot(path))
        Record(kind, path, nullptr, 0, nullptr, 0);
}

int Opening(int fd, int flags, bool existed) {
    Opened(fd, existed, flags);
    return fd;
}

// A removal's path is found before the call (afterwards it no longer resolves).
int Removing(int result, bool known, const char* path, EventKind kind) {
    // `known` is tested first because `path` is filled in only when it is true.
    if (known && result == 0 && Recording() && UnderRoot(path)) Record(kind, path, nullptr, 0, nullptr, 0);
    return result;
}

int Renaming(int result, bool known, const char* from, const char* to) {
    if (result != 0 || !known || !Recording()) return result;
    // A rename across the root's edge has one end the replay knows nothing of, so it becomes Stray
    // with the inside path. One wholly outside is ignored.
    const bool fromInside = UnderRoot(from), toInside = UnderRoot(to);
    if (fromInside && toInside) Record(EventKind::Rename, from, to, 0, nullptr, 0);
    else if (fromInside || toInside) Record(EventKind::Stray, fromInside ? from : to, nullptr, 0, nullptr, 0);
    return result;
}

}  // namespace

// Every call below does what it always does; what it changed is recorded after.
extern "C" {

int open(const char* name, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    Ready();
    // Looked up before the call, since afterwards the file exists either way. Without O_CREAT a
    // successful open proves the file was there, so no lookup is needed.
    const bool existed = !(flags & O_CREAT) || Exists(AT_FDCWD, name);
    return Opening(real.open(name, flags, mode), flags, existed);
}

int openat(int dirFd, const char* name, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    Ready();
    // The lookup uses the same `dirFd` as the open, so both mean the same file.
    const bool existed = !(flags & O_CREAT) || Exists(dirFd, name);
    return Opening(real.openat(dirFd, name, flags, mode), flags, existed);
}

// On a 64-bit system the 64 forms are the same calls.
int open64(const char* name, int flags, ...) __attribute__((alias("open")));
int openat64(int dirFd, const char* name, int flags, ...) __attribute__((alias("openat")));

// What the compiler calls for open() with _FORTIFY_SOURCE and flags it cannot see.
int __open_2(const char* name, int flags) { return open(name, flags); }
// These forms forward to the functions above and not to `real`, so an open through them is
// recorded, and once.
int __open64_2(const char* name, int flags) { return open64(name, flags); }
int __openat_2(int dirFd, const char* name, int flags) { return openat(dirFd, name, flags); }
int __openat64_2(int dirFd, const char* name, int flags) { return openat64(dirFd, name, flags); }

// creat() is by definition open() with these three flags, so a file that existed is recorded as
// cut to 0.
int creat(const char* name, mode_t mode) { return open(name, O_CREAT | O_WRONLY | O_TRUNC, mode); }
int creat64(const char* name, mode_t mode) { return open64(name, O_CREAT | O_WRONLY | O_TRUNC, mode); }

int mkstemp(char* pattern) {
    Ready();
    // mkstemp makes a file that did not exist or fails, so Opened is told so without a lookup.
    const int fd = real.mkstemp(pattern);
    Opened(fd, false, 0);
    return fd;
}

int mkstemp64(char* pattern) {
    Ready();
    const int fd = real.mkstemp64(pattern);
    Opened(fd, false, 0);
    return fd;
}

ssize_t write(int fd, const void* bytes, size_t size) {
    Ready();
    // The place is asked for before the write, and only while recording, which spares the extra
    // system calls otherwise.
    const off_t offset = Recording() ? WriteOffset(fd) : 0;
    const ssize_t written = real.write(fd, bytes, size);
    Written(fd, offset, bytes, written);
    return written;
}

ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset) {
    Ready();
    const ssize_t written = real.pwrite(fd, bytes, size, offset);
    Written(fd, offset, bytes, written);
    return written;
}

ssize_t pwrite64(int fd, const void* bytes, size_t size, off_t offset) {
    Ready();
    const ssize_t written = real.pwrite64(fd, bytes, size, offset);
    Written(fd, offset, bytes, written);
    return written;
}

ssize_t writev(int fd, const struct iovec* pieces, int count) {
    Ready();
    const off_t offset = Recording() ? WriteOffset(fd) : 0;
    const ssize_t written = real.writev(fd, pieces, count);
    if (written > 0 && Recording()) {
        // The pieces are joined so that one call becomes one Write event, as it would be with
        // write().
        char* joined = static_cast<char*>(malloc(static_cast<size_t>(written)));
        if (joined) {
            size_t at = 0;
            for (int i = 0; i < count && at < static_cast<size_t>(written); ++i) {
                // Stops at what was really written: for pieces of 100 and 200 bytes with 150
                // written, it takes 100 and then 50.
                const size_t take = std::min(pieces[i].iov_len, static_cast<size_t>(written) - at);
                memcpy(joined + at, pieces[i].iov_base, take);
                at += take;
            }
            Written(fd, offset, joined, written);
            free(joined);
        }
    }
    return written;
}

// The new size travels in the event's offset field, and may be larger than the old one, which
// grows the file.
int ftruncate(int fd, off_t size) {
    Ready();
    const int result = real.ftruncate(fd, size);
    char path[PATH_MAX];
    if (result == 0 && Recording() && PathOfFd(fd, path) && UnderRoot(path))
        Record(EventKind::Truncate, path, nullptr, static_cast<std::uint64_t>(size), nullptr, 0);
    return result;
}

// Goes through ftruncate above, which records it once.
int ftruncate64(int fd, off_t size) { return ftruncate(fd, size); }

int fsync(int fd) {
    Ready();
    const int result = real.fsync(fd);
    Synced(fd, result);
    return result;
}

// Gives the same Sync event as fsync; the record does not tell the two apart.
int fdatasync(int fd) {
    Ready();
    const int result = real.fdatasync(fd);
    Synced(fd, result);
    return result;
}

int rename(const char* from, const char* to) {
    Ready();
    char fromPath[PATH_MAX], toPath[PATH_MAX];
    // Both paths are worked out before the names move. If the first fails the second is not filled
    // in, and Renaming then reads neither.
    const bool known = PathAt(AT_FDCWD, from, fromPath) && PathAt(AT_FDCWD, to, toPath);
    return Renaming(real.rename(from, to), known, fromPath, toPath);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    Ready();
    char fromPath[PATH_MAX], toPath[PATH_MAX];
    // Each name is resolved against its own folder descriptor.
    const bool known = PathAt(fromDir, from, fromPath) && PathAt(toDir, to, toPath);
    return Renaming(real.renameat(fromDir, from, toDir, to), known, fromPath, toPath);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    Ready();
    char fromPath[PATH_MAX], toPath[PATH_MAX];
    const bool known = PathAt(fromDir, from, fromPath) && PathAt(toDir, to, toPath);
    return Renaming(real.renameat2(fromDir, from, toDir, to, flags), known, fromPath, toPath);
}

int unlink(const char* name) {
    Ready();
    char path[PATH_MAX];
    const bool known = PathAt(AT_FDCWD, name, path);
    return Removing(real.unlink(name), known, path, EventKind::Unlink);
}

// One call removes both kinds of name: AT_REMOVEDIR makes it a folder's removal, recorded like
// rmdir, and without it a file's, recorded like unlink.
int unlinkat(int dirFd, const char* name, int flags) {
    Ready();
    char path[PATH_MAX];
    const bool known = PathAt(dirFd, name, path);
    return Removing(real.unlinkat(dirFd, name, flags), known, path,
                    (flags & AT_REMOVEDIR) ? EventKind::Rmdir : EventKind::Unlink);
}

int rmdir(const char* name) {
    Ready();
    char path[PATH_MAX];
    const bool known = PathAt(AT_FDCWD, name, path);
    return Removing(real.rmdir(name), known, path, EventKind::Rmdir);
}

// A failure, such as a folder that already exists, leaves no event, so making the same folder
// again does not show in the record.
int mkdir(const char* name, mode_t mode) {
    Ready();
    const int result = real.mkdir(name, mode);
    Named(EventKind::Mkdir, AT_FDCWD, name, result);
    return result;
}

int mkdirat(int dirFd, const char* name, mode_t mode) {
    Ready();
    const int result = real.mkdirat(dirFd, name, mode);
    Named(EventKind::Mkdir, dirFd, name, result);
    return result;
}

}  // extern "C"
