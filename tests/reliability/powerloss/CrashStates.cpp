/*
 * Replays a recorded run of file operations to work out what a folder could hold if the power
 * failed partway. Read turns the record into operations on numbered nodes, and works out for each
 * the sync that makes it durable. Cuts then names the moments worth failing at, and StatesAt
 * lists, for one moment, which of the operations not yet durable reached the disk and how whole
 * they were. Apply rebuilds the folder for one such state from the initial nodes. ReadFolder and
 * WriteFolder carry folder contents between the disk and the Files form used here.
 */
#include "CrashStates.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace residue::powerloss {

namespace {

namespace fs = std::filesystem;
constexpr std::uint64_t kSector = 512;

// A path without a slash gives the empty string, which is the name of node 0, the recorded folder
// itself.
std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// SQLite's shared-memory index is rebuilt from the write-ahead log, so its contents do not matter
// after a power failure. Both the snapshot and the replay must leave it out, or Read would meet
// operations on files it has no node for.
bool LeftOut(const std::string& path) { return path.ends_with("-shm"); }

bool ChangesFiles(EventKind kind) { return kind != EventKind::Sync && kind != EventKind::Mark; }

// The bytes of a write as they reached the disk.
void ApplyWrite(std::string& data, const Operation& write, WriteFate fate) {
    // A torn write is split at sector bounds, not byte counts. For example, 20 bytes at offset 500
    // touch sectors 0 and 1: FirstHalf stops at 512 and lands 12 bytes, LastSector starts at 512
    // and lands the other 8.
    const std::uint64_t begin = write.offset, end = write.offset + write.data.size();
    if (fate == WriteFate::Zeros) {
        // The file got its new length but not its data: only the part beyond the old end reads as
        // zeros, and bytes that were already there keep their old value.
        if (data.size() < end) data.resize(end, '\0');
        return;
    }
    std::uint64_t from = begin, to = end;
    if (fate == WriteFate::FirstHalf || fate == WriteFate::LastSector) {
        const std::uint64_t firstSector = begin / kSector, lastSector = (end - 1) / kSector;
        const std::uint64_t sectors = lastSector - firstSector + 1;
        // An odd number of sectors rounds up, so the first half of three sectors is two. The min
        // keeps a write that ends inside a sector from being read past its end.
        if (fate == WriteFate::FirstHalf) to = std::min(end, (firstSector + (sectors + 1) / 2) * kSector);
        else from = std::max(begin, lastSector * kSector);
    }
    // When only the last sector landed in a shorter file, the gap before it is filled with zeros.
    if (data.size() < to) data.resize(to, '\0');
    std::copy(write.data.begin() + static_cast<std::ptrdiff_t>(from - begin),
              write.data.begin() + static_cast<std::ptrdiff_t>(to - begin), data.begin() + static_cast<std::ptrdiff_t>(from));
}

}  // namespace

// Paths are relative to the folder, and a folder that does not exist gives an empty result, not an
// error.
Files ReadFolder(const fs::path& folder) {
    Files files;
    if (!fs::exists(folder)) return files;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), folder).string();
        if (it->is_directory()) {
            files.folders.insert(relative);
        } else if (it->is_regular_file() && !LeftOut(relative)) {
            std::ifstream in(it->path(), std::ios::binary);
            files.files[relative] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

// Whatever the folder held before is deleted first, so nothing of an earlier state leaks into this
// one. Folders are made before files because opening a stream does not create the parent folder.
void WriteFolder(const fs::path& folder, const Files& files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& path : files.folders) fs::create_directories(folder / path);
    for (const auto& [path, data] : files.files) {
        std::ofstream out(folder / path, std::ios::binary);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
}

// Follows the record with two running maps, name to node and node to contents. A node stands for
// the file itself, whatever it is called, so a write stays tied to its file across a rename.
// Returns nothing, with the reason in `error`, when the record does not fit what `before` held.
std::optional<Recording> Recording::Read(const fs::path& record, const Files& before, std::string& error) {
    Recording recording;
    recording.before_ = before;
    // Nodes for what was there before: the folder itself is node 0.
    int next = 0;
    std::map<std::string, int> names;
    names[""] = next++;
    recording.folderNodes_.insert(0);
    for (const std::string& folder : before.folders) {
        names[folder] = next;
        recording.folderNodes_.insert(next++);
    }
    for (const auto& [path, data] : before.files) {
        names[path] = next;
        recording.initialData_[next++] = data;
        recording.versions_[path].insert(data);
    }
    // Copied before the replay below changes `names`, since Apply starts each state from this
    // point.
    recording.initialNodes_ = names;
    std::map<int, std::string> data = recording.initialData_;

    std::ifstream in(record, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    const auto nodeOf = [&](const std::string& path) -> int {
        const auto found = names.find(path);
        return found == names.end() ? -1 : found->second;
    };
    while (at + sizeof(EventHeader) <= bytes.size()) {
        EventHeader header;
        // Copied out byte by byte because an event can start at any offset, where a header may not
        // be aligned.
        std::copy_n(bytes.data() + at, sizeof header, reinterpret_cast<char*>(&header));
        at += sizeof header;
        // An event cut short at the end of the record is dropped without an error, and the events
        // before it still count.
        if (at + header.pathLength + header.secondLength + header.dataLength > bytes.size()) break;
        Operation op;
        op.kind = static_cast<EventKind>(header.kind);
        op.path.assign(bytes, at, header.pathLength);
        at += header.pathLength;
        op.to.assign(bytes, at, header.secondLength);
        at += header.secondLength;
        op.data.assign(bytes, at, header.dataLength);
        at += header.dataLength;
        op.offset = header.offset;
        if (op.kind != EventKind::Mark && (LeftOut(op.path) || (!op.to.empty() && LeftOut(op.to)))) continue;
        // Looked up before the switch changes `names`; -1 means the folder is unknown, which is
        // refused below only for operations that change a name.
        op.folder = nodeOf(ParentOf(op.path));
        switch (op.kind) {
            case EventKind::Create:
            case EventKind::Mkdir:
                // A new node even if the name was taken: should this create be lost, the name must
                // still lead to the old node and its contents.
                op.node = next++;
                if (op.kind == EventKind::Mkdir) recording.folderNodes_.insert(op.node);
                else data[op.node] = "";
                names[op.path] = op.node;
                break;
            case EventKind::Write:
            case EventKind::Truncate:
            case EventKind::Sync:
            case EventKind::Unlink:
            case EventKind::Rmdir:
                op.node = nodeOf(op.path);
                if (op.node < 0) {
                    error = "the run changed " + op.path + ", which the record never saw made";
                    return std::nullopt;
                }
                if (op.kind == EventKind::Write) ApplyWrite(data[op.node], op, WriteFate::Whole);
                if (op.kind == EventKind::Truncate) data[op.node].resize(op.offset, '\0');
                if (op.kind == EventKind::Unlink || op.kind == EventKind::Rmdir) names.erase(op.path);
                break;
            case EventKind::Rename:
                op.node = nodeOf(op.path);
                op.toFolder = nodeOf(ParentOf(op.to));
                // Folder renames are refused because `names` holds full paths, and the entries
                // beneath the folder would keep the old one.
                if (op.node < 0 || recording.folderNodes_.contains(op.node)) {
                    error = "the run renamed " + op.path + ", which the record cannot follow";
                    return std::nullopt;
                }
                names.erase(op.path);
                names[op.to] = op.node;
                // The contents at the moment of the rename count as a whole version of the target,
                // as when a file is written under a temporary name and then moved into place.
                recording.versions_[op.to].insert(data[op.node]);
                break;
            case EventKind::Mark: break;
            default:
                error = "the run changed " + op.path + " in a way the recorder could not follow";
                return std::nullopt;
        }
        if (op.folder < 0 && op.kind != EventKind::Mark && op.kind != EventKind::Write &&
            op.kind != EventKind::Truncate && op.kind != EventKind::Sync) {
            error = "the run changed a name in a folder the record never saw made: " + op.path;
            return std::nullopt;
        }
        recording.operations_.push_back(std::move(op));
    }
    // What each file holds at the end is a whole version of it too.
    for (const auto& [path, node] : names)
        if (!recording.folderNodes_.contains(node)) recording.versions_[path].insert(data[node]);

    // When each operation becomes durable.
    std::vector<Operation>& ops = recording.operations_;
    // Finds the next sync of this node, or ops.size() if there is none. That is no smaller than
    // any cut, so an operation never synced stays pending to the end.
    const auto firstSyncOf = [&](int node, std::size_t after) {
        for (std::size_t j = after + 1; j < ops.size(); ++j)
            if (ops[j].kind == EventKind::Sync && ops[j].node == node) return j;
        return ops.size();
    };
    for (std::size_t k = 0; k < ops.size(); ++k) {
        Operation& op = ops[k];
        switch (op.kind) {
            case EventKind::Write:
            // Contents become durable with a sync of the file, names with a sync of the folder
            // holding them, and a rename needs both its folders synced. A write at 3 whose file is
            // synced at 5 gets 5: still pending at cut 5, which comes just before that sync, and
            // durable from cut 6 on.
            case EventKind::Truncate: op.durableAt = firstSyncOf(op.node, k); break;
            case EventKind::Rename: op.durableAt = std::max(firstSyncOf(op.folder, k), firstSyncOf(op.toFolder, k)); break;
            case EventKind::Sync:
            case EventKind::Mark: op.durableAt = k; break;
            default: op.durableAt = firstSyncOf(op.folder, k); break;
        }
    }
    return recording;
}

// A cut at k means operations 0 to k - 1 were issued. Cutting just before each sync and at the end
// is enough: between syncs nothing becomes durable, so what is pending at an earlier moment is
// still pending at the next cut, and its states can arise there too.
std::vector<std::size_t> Recording::Cuts() const {
    std::vector<std::size_t> cuts;
    for (std::size_t k = 0; k < operations_.size(); ++k)
        if (operations_[k].kind == EventKind::Sync) cuts.push_back(k);
    cuts.push_back(operations_.size());
    return cuts;
}

std::vector<std::size_t> Recording::Pending(std::size_t cut) const {
    std::vector<std::size_t> pending;
    for (std::size_t k = 0; k < cut; ++k)
        if (ChangesFiles(operations_[k].kind) && operations_[k].durableAt >= cut) pending.push_back(k);
    return pending;
}

// Full enumeration would double with each pending operation, so this picks telling subsets and
// adds `random` drawn ones. Three pending writes of one sector each give 10 states before the
// random ones: none, all, two prefixes, three with one left out and three with one zeroed.
// Duplicates are kept; leaving out the last equals the longest prefix.
std::vector<CrashState> Recording::StatesAt(std::size_t cut, int random, std::mt19937& generator) const {
    const std::vector<std::size_t> pending = Pending(cut);
    std::vector<CrashState> states;
    const auto with = [&](std::vector<std::size_t> reached, std::string what) {
        CrashState state{cut, {}, std::move(what)};
        for (const std::size_t k : reached) state.reached[k] = WriteFate::Whole;
        states.push_back(std::move(state));
        // The pointer holds only until the next push_back, so callers must use it at once, as the
        // torn writes below do.
        return &states.back();
    };
    with({}, "none of " + std::to_string(pending.size()) + " pending");
    if (pending.empty()) return states;
    with(pending, "all " + std::to_string(pending.size()) + " pending");
    for (std::size_t n = 1; n < pending.size(); ++n)
        with(std::vector<std::size_t>(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(n)),
             "the first " + std::to_string(n) + " pending");
    if (pending.size() > 1) {
        for (std::size_t skip = 0; skip < pending.size(); ++skip) {
            std::vector<std::size_t> reached = pending;
            reached.erase(reached.begin() + static_cast<std::ptrdiff_t>(skip));
            with(reached, "all pending but operation " + std::to_string(pending[skip]));
        }
    }
    for (const std::size_t k : pending) {
        const Operation& op = operations_[k];
        if (op.kind != EventKind::Write) continue;
        const std::uint64_t sectors = (op.offset + op.data.size() - 1) / kSector - op.offset / kSector + 1;
        if (sectors > 1) {
            with(pending, "write " + std::to_string(k) + " torn: its first half")->reached[k] = WriteFate::FirstHalf;
            with(pending, "write " + std::to_string(k) + " torn: its last sector")->reached[k] = WriteFate::LastSector;
        }
        with(pending, "write " + std::to_string(k) + " as zeros")->reached[k] = WriteFate::Zeros;
    }
    std::bernoulli_distribution coin(0.5);
    for (int i = 0; i < random; ++i) {
        std::vector<std::size_t> reached;
        for (const std::size_t k : pending)
            if (coin(generator)) reached.push_back(k);
        with(reached, "a random subset of the pending");
    }
    return states;
}

// Operations are applied in recorded order, whichever were lost. A durable one is applied whole; a
// pending one only if the state lists it, with the fate given there.
Files Recording::Apply(const CrashState& state) const {
    std::map<std::string, int> names = initialNodes_;
    std::map<int, std::string> data = initialData_;
    for (std::size_t k = 0; k < state.cut; ++k) {
        const Operation& op = operations_[k];
        const auto reached = state.reached.find(k);
        if (op.durableAt >= state.cut && reached == state.reached.end()) continue;
        switch (op.kind) {
            case EventKind::Create:
                data.try_emplace(op.node);
                names[op.path] = op.node;
                break;
            case EventKind::Mkdir: names[op.path] = op.node; break;
            case EventKind::Write:
                // If the create of this node was lost, the bytes are still kept under the node,
                // but they appear in the result only if some name leads to it.
                ApplyWrite(data[op.node], op, reached == state.reached.end() ? WriteFate::Whole : reached->second);
                break;
            case EventKind::Truncate: data[op.node].resize(op.offset, '\0'); break;
            case EventKind::Rename:
                // The name is removed only if it still leads to this node. If the create that
                // replaced an older file was lost, the name leads to the older node, which this
                // operation never touched and which must stay.
                if (const auto old = names.find(op.path); old != names.end() && old->second == op.node) names.erase(old);
                names[op.to] = op.node;
                break;
            case EventKind::Unlink:
            case EventKind::Rmdir:
                if (const auto old = names.find(op.path); old != names.end() && old->second == op.node) names.erase(old);
                break;
            default: break;
        }
    }
    // Only what a path of folders still leads to is on the disk.
    Files files;
    const auto reachable = [&](const std::string& path) {
        const std::string parent = ParentOf(path);
        return parent.empty() || files.folders.contains(parent);
    };
    for (const auto& [path, node] : names) {  // a folder sorts before what is in it
        if (path.empty() || !reachable(path)) continue;
        if (folderNodes_.contains(node)) files.folders.insert(path);
        else files.files[path] = data[node];
    }
    return files;
}

// Holds, by path, the contents from before the run, those at each rename onto the path, and those
// at the end. Contents between two writes are not recorded as versions.
std::map<std::string, std::set<std::string>> Recording::Versions() const { return versions_; }

}  // namespace residue::powerloss
