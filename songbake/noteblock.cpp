#include "songbake/noteblock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <optional>
#include <vector>

#include "songbake/instrumentline.h"
#include "songbake/pitchratio.h"
#include "songbake/resampler.h"
#include "songbake/rounding.h"
#include "songbake/songbake.h"
#include "songbake/workerpool.h"
#include "songbake/xmsblocks.h"

namespace Songbake {

NotePositions notePositions;

namespace {

const int pieceBytes = 4096;
const int margin = 44;  // room for the filter context in front of index 0

// What a build takes from the render's settings, so that a build on another
// thread reads nothing that the render may change.
struct BuildFormat {
  int channels = 2;
  int bits = 16;
  uint8_t zeroLevel = 0;
  int filterFactor = 4;
};

BuildFormat currentBuildFormat() {
  return {format.outChannels, format.outBits, format.zeroLevel, settings.filterFactor};
}

// Reads bytes of the master block; false when the move would fail.
using ReadMaster = std::function<bool(uint32_t offset, uint8_t* to, uint32_t length)>;
// Takes the next converted piece; 0, or the error state that ends the build.
using PutPiece = std::function<int(const uint8_t* bytes, uint32_t length)>;

// The resampler refuses to convert more than eight times up: a key more than
// three octaves below the base key.
bool beyondUpsampling(const PcmFormat& from, const PcmFormat& to) {
  return (long double)to.rate / (long double)from.rate > 8.0L;
}

// The pieces of a master block: piece i holds bytes 4096 i to 4096 i + 4095,
// the last one up to the block's last byte; a piece of one byte is none.
int64_t pieceCount(uint32_t masterLength) {
  return masterLength < 2 ? 0 : (int64_t(masterLength) - 2) / pieceBytes + 1;
}

// The phase that the resampler carries out of a piece of `n` + 1 bytes, as it
// works it out from the piece's samples per channel.
int64_t phaseAfterPiece(int64_t phase, int n, int64_t M, int64_t L, const BuildFormat& f) {
  const int m = 4 * f.filterFactor;
  const int64_t values = f.bits == 8 ? n + 1 : (n + m) / 2 - m / 2 + 1;
  const int64_t samples = f.channels == 1 ? values : values / 2;
  const int64_t lastOut = samples * L - 1;
  const int64_t points = phase > lastOut ? 0 : (lastOut - phase) / M + 1;
  return phase + points * M - lastOut - 1;
}

// Starts a conversion run on this thread as the first piece does, and puts
// its phase where the run stands at a later piece.
void startRunAt(const PcmFormat& from, const PcmFormat& to, int64_t phase) {
  std::array<uint8_t, 4> silence{};
  std::vector<uint8_t> out;
  int32_t lastIndex = -1;
  resampleBlock(true, 0, 0, 0, 0, from, to, silence.data(), out, lastIndex);
  resampler.phase = phase;
}

// Resamples pieces first..end-1 of the master block, each piece with the
// context around it that the master block has; a run that does not start at
// piece 0 starts with the phase `phase`. Returns 0, or the error state of the
// first piece that fails: 50 when it cannot be read, 57 when the ratio is
// beyond the resampler, or what `put` returns. A build that is `cancelled`
// stops between pieces.
int resamplePieces(uint32_t masterLength, const PitchRatio& pr, const BuildFormat& f,
                   const ReadMaster& read, const PutPiece& put, int64_t first, int64_t end,
                   int64_t phase, const std::atomic<bool>* cancelled = nullptr) {
  std::array<uint8_t, margin + pieceBytes + 16> work;
  std::vector<uint8_t> out;
  uint8_t* buffer = work.data() + margin;
  const int m = 4 * f.filterFactor;
  const PcmFormat from{f.channels, f.bits, uint32_t(pr.p)};
  const PcmFormat to{f.channels, f.bits, uint32_t(pr.q)};
  for (int64_t piece = first; piece < end; ++piece) {
    if (cancelled && cancelled->load()) return 0;
    const int64_t pieceStart = piece * pieceBytes;
    const int64_t pieceEnd = std::min<int64_t>(pieceStart + pieceBytes - 1, int64_t(masterLength) - 1);
    const int n = int(pieceEnd - pieceStart);
    work.fill(f.zeroLevel);
    int64_t length = std::min<int64_t>(n + m + 1, masterLength - pieceStart);
    int64_t source = 0;
    int at = 0;
    if (pieceStart >= m) {
      source = pieceStart - m;
      at = -m;
      length += m;
    } else {
      at = -int(pieceStart);
      length += pieceStart;
    }
    if (!read(uint32_t(source), buffer + at, uint32_t(length))) return 50;
    if (beyondUpsampling(from, to)) return 57;
    if (piece == first && piece > 0) startRunAt(from, to, phase);
    int32_t lastIndex = -1;
    if (!resampleBlock(piece == 0, -m, n + m, 0, n, from, to, buffer, out, lastIndex)) return 57;
    if (int error = put(out.data(), uint32_t(lastIndex + 1))) return error;
  }
  return 0;
}

// Resamples the whole master block.
int resampleMaster(uint32_t masterLength, const PitchRatio& pr, const BuildFormat& f,
                   const ReadMaster& read, const PutPiece& put) {
  return resamplePieces(masterLength, pr, f, read, put, 0, pieceCount(masterLength), 0);
}

// Appends a converted piece to the note block; 52 when the move fails.
int putIntoNoteBlock(const uint8_t* bytes, uint32_t length) {
  if (!copyToBlock(xmsBlocks.noteHandle, xmsBlocks.noteLength, bytes, length)) return 52;
  xmsBlocks.noteLength += length;
  return 0;
}

// The size of the note block in KB. It is sized by the exact ratio, or by the
// approximated one that the resampler works with where that one is longer.
int64_t noteBlockKb(const PitchRatio& pr, uint32_t masterLength) {
  const long double longer = std::max(pr.r, (long double)pr.q / (long double)pr.p);
  return roundEven((long double)masterLength * longer + 4096.0L) / 1024 + 1;
}

int32_t notePosition(int32_t x, long double r) {
  return int32_t(alignFrame(roundEven((long double)x * r)));
}

// A run of a note block's pieces resampled ahead: the pieces as the resampler
// gave them, and the error state that ended the build after them.
struct BuiltNotes {
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> pieces;
  int error = 0;
};

// The memory of parts that are in the note block, for the parts to come: a
// part's room is made again and again in sizes close to each other, and the
// pool saves mapping and touching fresh memory for each. It keeps at most
// `most` bytes; a part takes the smallest room that holds it.
class RoomPool {
 public:
  explicit RoomPool(size_t most) : most_(most) {}

  std::vector<uint8_t> take(size_t bytes) {
    size_t best = rooms_.size();
    for (size_t i = 0; i < rooms_.size(); ++i)
      if (rooms_[i].capacity() >= bytes &&
          (best == rooms_.size() || rooms_[i].capacity() < rooms_[best].capacity()))
        best = i;
    std::vector<uint8_t> room;
    if (best < rooms_.size()) {
      room.swap(rooms_[best]);
      rooms_[best].swap(rooms_.back());
      rooms_.pop_back();
      kept_ -= room.capacity();
      room.clear();
    }
    room.reserve(bytes);
    return room;
  }

  void giveBack(std::vector<uint8_t>&& room) {
    if (kept_ + room.capacity() > most_) return;
    kept_ += room.capacity();
    rooms_.push_back(std::move(room));
  }

 private:
  size_t most_;
  size_t kept_ = 0;
  std::vector<std::vector<uint8_t>> rooms_;
};

// Puts what was built ahead into the note block, piece by piece as the build
// would have; 0, or the error state that ends it. Each part's memory goes back
// to `rooms` as soon as the part is in, so that a long block is not held twice.
int putBuiltNotes(std::vector<std::future<BuiltNotes>>& parts, RoomPool& rooms) {
  for (std::future<BuiltNotes>& part : parts) {
    BuiltNotes built = part.get();
    uint32_t at = 0;
    for (uint32_t n : built.pieces) {
      if (int error = putIntoNoteBlock(built.bytes.data() + at, n)) return error;
      at += n;
    }
    if (built.error) return built.error;
    rooms.giveBack(std::move(built.bytes));
  }
  return 0;
}

// Resamples pieces first..end-1 from the shared copy of the master block, into
// `built`, whose room is made by the thread that hands the build in.
void buildFromCopy(const std::vector<uint8_t>& master, const PitchRatio& pr, const BuildFormat& f,
                   int64_t first, int64_t end, int64_t phase, const std::atomic<bool>& cancelled,
                   BuiltNotes& built) {
  if (cancelled) return;
  // As a move from the block fails for an odd length or beyond its end.
  auto read = [&](uint32_t offset, uint8_t* to, uint32_t length) {
    if (length % 2 != 0 || uint64_t(offset) + length > master.size()) return false;
    std::copy_n(master.data() + offset, length, to);
    return true;
  };
  auto put = [&](const uint8_t* bytes, uint32_t length) {
    built.bytes.insert(built.bytes.end(), bytes, bytes + length);
    built.pieces.push_back(length);
    return 0;
  };
  built.error =
      resamplePieces(uint32_t(master.size()), pr, f, read, put, first, end, phase, &cancelled);
}

// The builds ahead take at most this much memory, and at least one is made.
const int64_t aheadBytes = int64_t(12) << 20;

// A note block is built ahead in parts of this many pieces, each on a thread
// of its own, so that a long block does not wait for one thread.
const int64_t partPieces = 32;

// The sample of the next block is converted ahead when its master block is
// at most this long; a longer one is loaded when the render reaches it.
const int64_t aheadSampleBytes = int64_t(2) << 20;

// The samples of at most this many blocks ahead of the render are converted,
// and the outlook is read at most this many keys and blocks ahead.
const size_t blocksAhead = 3;
const size_t maxTold = 1024;

// The rooms of parts that are in kept for the parts to come, at most.
const int64_t spareRoomBytes = int64_t(2) << 20;

using SharedMaster = std::shared_ptr<const std::vector<uint8_t>>;

}  // namespace

struct BuildAhead::State {
  struct Entry {
    int line = 0;  // of the block's instrument line
    int16_t key = 0;
    int64_t size = 0;  // the room it is counted with
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::vector<std::future<BuiltNotes>> parts;  // none when there is nothing to build
  };

  // A block after the render's, whose sample is converted ahead.
  struct AheadBlock {
    int line = 0;  // of its instrument line
    std::string text;
    uint8_t baseKey = 0;
    std::shared_future<std::shared_ptr<const ConvertedSample>> converted;
  };

  // The block whose keys are let in: the render's, or one ahead of it.
  struct Block {
    int line = -1;
    uint8_t baseKey = 0;
    SharedMaster master;  // none while its sample is converted
    std::shared_future<std::shared_ptr<const ConvertedSample>> converted;
  };

  std::unique_ptr<WorkerPool> pool;
  LstOutlook* outlook = nullptr;
  size_t most = 0;  // entries at most
  bool telling = false;  // the outlook may tell more
  std::optional<Upcoming> waiting;  // told, but held back until there is room
  std::deque<Upcoming> told;  // told and not yet let in
  std::deque<AheadBlock> aheadBlocks;  // in the order of the file
  Block block;
  std::deque<Entry> entries;
  int64_t size = 0;
  RoomPool rooms{size_t(spareRoomBytes)};
  std::vector<std::function<void()>> handedIn;  // jobs for the pool, handed in together

  void dropAll() {
    for (Entry& e : entries) *e.cancelled = true;
    entries.clear();
    size = 0;
    telling = false;
    waiting.reset();
    told.clear();
    aheadBlocks.clear();
    block = Block();
  }

  // Nothing more is let in: the render stops before what was to come.
  void stopTelling() {
    telling = false;
    waiting.reset();
    told.clear();
  }

  // Hands in the parts of a note block's build. Each part starts with the
  // phase that the pieces before it leave.
  void submitParts(Entry& e, const PitchRatio& pr, const SharedMaster& master) {
    const BuildFormat f = currentBuildFormat();
    const uint32_t length = uint32_t(master->size());
    const int64_t pieces = pieceCount(length);
    const uint32_t g = gcdLong(uint32_t(pr.p), uint32_t(pr.q));
    const int64_t M = int64_t(pr.p) / g, L = int64_t(pr.q) / g;
    const long double longer = std::max(pr.r, (long double)pr.q / (long double)pr.p);
    int64_t phase = 0;
    for (int64_t first = 0; first < pieces; first += partPieces) {
      const int64_t end = std::min(pieces, first + partPieces);
      // The room for the part's bytes is made here, so that the memory of
      // every build comes from the same place.
      BuiltNotes room;
      const long double in = (long double)std::min<int64_t>(length, end * pieceBytes) -
                             (long double)(first * pieceBytes);
      room.bytes = rooms.take(size_t(in * longer) + size_t(end - first) * 64);
      room.pieces.reserve(size_t(end - first));
      auto task = std::make_shared<std::packaged_task<BuiltNotes()>>(
          [m = master, pr, f, first, end, phase, c = e.cancelled,
           built = std::move(room)]() mutable {
            buildFromCopy(*m, pr, f, first, end, phase, *c, built);
            return std::move(built);
          });
      e.parts.push_back(task->get_future());
      handedIn.push_back([task] { (*task)(); });
      for (int64_t piece = first; piece < end; ++piece) {
        const int64_t start = piece * pieceBytes;
        const int n = int(std::min<int64_t>(start + pieceBytes - 1, int64_t(length) - 1) - start);
        phase = phaseAfterPiece(phase, n, M, L, f);
      }
    }
  }

  // A block ahead opens: its sample is converted on the pool, its tape
  // counted with the builds' room until the render takes it. False when its
  // instrument line is not good (the render stops there).
  bool convertAhead(const Upcoming& u) {
    InstrumentParams params;
    if (parseInstrumentFields(u.instrumentLine, params) != 0) return false;
    auto c = std::make_shared<ConvertedSample>();
    c->tape = SampleTape(aheadSampleBytes);
    c->tape.makeRoom();
    auto task = std::make_shared<std::packaged_task<std::shared_ptr<const ConvertedSample>()>>(
        [params, path = samplePath(params), out = masterFormat(), c = std::move(c)] {
          c->load = convertSample(params, path, out, c->tape);
          return std::shared_ptr<const ConvertedSample>(c);
        });
    aheadBlocks.push_back(
        AheadBlock{u.line, u.instrumentLine, params.baseKey, task->get_future().share()});
    handedIn.push_back([task] { (*task)(); });
    size += aheadSampleBytes;
    return true;
  }

  // Reads on in the outlook, as far as a few blocks ahead of the render; the
  // samples of the blocks it reaches are converted as soon as there is room.
  void readAhead() {
    while (telling && told.size() < maxTold) {
      if (!waiting) {
        Upcoming u;
        if (!outlook->next(u)) {
          telling = false;
          return;
        }
        waiting = std::move(u);
      }
      if (waiting->opensBlock) {
        if (aheadBlocks.size() >= blocksAhead) return;
        const bool nothingAhead = entries.empty() && aheadBlocks.empty();
        if (!nothingAhead && size + aheadSampleBytes > aheadBytes) return;
        if (!convertAhead(*waiting)) {
          telling = false;
          waiting.reset();
          return;
        }
      }
      told.push_back(std::move(*waiting));
      waiting.reset();
    }
  }

  // The master block of the block whose keys are let in, once its sample is
  // converted; false while it is not, or when the conversion failed.
  bool masterReady() {
    using namespace std::chrono_literals;
    if (!block.converted.valid() ||
        block.converted.wait_for(0s) != std::future_status::ready)
      return false;
    std::shared_ptr<const ConvertedSample> c = block.converted.get();
    if (c->load.error || c->load.readError) {
      stopTelling();
      return false;
    }
    block.master = SharedMaster(c, &c->tape.bytes());
    return true;
  }

  // Lets in builds as long as there are keys and room for them.
  void letIn() {
    while (!told.empty() && entries.size() < most) {
      const Upcoming& u = told.front();
      if (u.opensBlock) {
        auto b = std::find_if(aheadBlocks.begin(), aheadBlocks.end(),
                              [&](const AheadBlock& a) { return a.line == u.line; });
        if (b == aheadBlocks.end()) return;
        block = Block{b->line, b->baseKey, nullptr, b->converted};
        told.pop_front();
        continue;
      }
      if (!block.master && !masterReady()) return;
      Entry e;
      e.line = block.line;
      e.key = u.key;
      e.cancelled = std::make_shared<std::atomic<bool>>(false);
      const PitchRatio pr = pitchRatio(int16_t(e.key - block.baseKey));
      const bool buildable = pr.q != 0 && pr.p != 0;
      e.size = buildable ? noteBlockKb(pr, uint32_t(block.master->size())) * 1024 : 0;
      if (!entries.empty() && size + e.size > aheadBytes) return;
      told.pop_front();
      if (buildable) submitParts(e, pr, block.master);
      size += e.size;
      entries.push_back(std::move(e));
    }
  }

  void topUp() {
    readAhead();
    letIn();
    readAhead();
    pool->submit(handedIn);
  }

  // What was built ahead for `key` of the render's block, when it is the key
  // that was expected next.
  std::optional<std::vector<std::future<BuiltNotes>>> take(int line, int16_t key) {
    if (entries.empty() || entries.front().line != line || entries.front().key != key) {
      dropAll();
      return std::nullopt;
    }
    Entry e = std::move(entries.front());
    entries.pop_front();
    size -= e.size;
    topUp();
    if (e.parts.empty()) return std::nullopt;
    return std::move(e.parts);
  }
};

namespace {

BuildAhead::State* ahead = nullptr;  // while a BuildAhead lives
int renderLine = 0;  // the instrument line of the render's block, for buildNoteBlock

}  // namespace

BuildAhead::BuildAhead(int threads, LstOutlook* outlook) : state_(std::make_unique<State>()) {
  if (threads < 2 || !outlook) return;
  state_->pool = std::make_unique<WorkerPool>(threads);
  state_->outlook = outlook;
  state_->most = size_t(2 * threads);
  ahead = state_.get();
}

BuildAhead::~BuildAhead() {
  if (ahead == state_.get()) ahead = nullptr;
  state_->dropAll();
  state_->pool.reset();
}

std::shared_ptr<const ConvertedSample> BuildAhead::takeSample(int line, const std::string& text) {
  State& s = *state_;
  if (s.aheadBlocks.empty() || s.aheadBlocks.front().line != line ||
      s.aheadBlocks.front().text != text)
    return nullptr;
  std::shared_ptr<const ConvertedSample> c = s.aheadBlocks.front().converted.get();
  s.aheadBlocks.pop_front();
  s.size -= aheadSampleBytes;
  return c->load.error == SampleTape::refused ? nullptr : c;
}

void BuildAhead::startFile(int line) {
  State& s = *state_;
  if (!s.pool) return;
  s.dropAll();
  s.outlook->startBefore(line);
  s.telling = true;
  s.topUp();
}

void BuildAhead::startInstrument(int line, std::shared_ptr<const ConvertedSample> converted) {
  State& s = *state_;
  if (!s.pool) return;
  renderLine = line;
  if (converted) {
    // Its sample came from the blocks ahead, so the builds that were let in
    // are this block's and those after it.
    const SharedMaster master(converted, &converted->tape.bytes());
    if (!s.told.empty() && s.told.front().opensBlock && s.told.front().line == line) {
      s.told.pop_front();
      s.block = State::Block{line, instrument.baseKey, master, {}};
    } else if (s.block.line == line && !s.block.master) {
      s.block.master = master;
    }
    s.topUp();
    return;
  }
  s.dropAll();
  const uint32_t length = xmsBlocks.masterLength;
  auto master = std::make_shared<std::vector<uint8_t>>(length);
  if (length == 0 || !copyFromBlock(xmsBlocks.masterHandle, 0, master->data(), length)) return;
  s.block = State::Block{line, instrument.baseKey, std::move(master), {}};
  s.outlook->startBlock(line);
  s.telling = true;
  s.topUp();
}

void buildNoteBlock(int16_t key) {
  if (!freeNoteBlock()) {
    errorCode = 48;
    return;
  }
  const PitchRatio pr = pitchRatio(int16_t(key - instrument.baseKey));
  if (pr.q == 0 || pr.p == 0) {
    errorCode = 51;
    return;
  }
  const int64_t kb = noteBlockKb(pr, xmsBlocks.masterLength);
  if (!allocateBlock(kb, xmsBlocks.noteHandle)) {
    errorCode = 49;
    return;
  }
  xmsBlocks.noteHeld = true;
  xmsBlocks.noteLength = 0;
  xmsBlocks.noteSize = uint32_t(kb * 1024);
  std::optional<std::vector<std::future<BuiltNotes>>> built;
  if (ahead) built = ahead->take(renderLine, key);
  auto read = [](uint32_t offset, uint8_t* to, uint32_t length) {
    return copyFromBlock(xmsBlocks.masterHandle, offset, to, length);
  };
  const int error = built ? putBuiltNotes(*built, ahead->rooms)
                          : resampleMaster(xmsBlocks.masterLength, pr, currentBuildFormat(), read,
                                           putIntoNoteBlock);
  if (error) {
    errorCode = error;
    return;
  }
  // What the resampler did not write reads as silence.
  if (!fillBlock(xmsBlocks.noteHandle, xmsBlocks.noteLength, xmsBlocks.noteSize, format.zeroLevel)) {
    errorCode = 52;
    return;
  }
  const InstrumentParams& p = instrument;
  NotePositions& n = notePositions;
  n.noteAttackEnd = notePosition(p.attackEnd, pr.r);
  n.noteDecayEnd = notePosition(p.decayEnd, pr.r);
  n.noteSustainEnd = notePosition(p.sustainEnd, pr.r);
  n.noteReleaseEnd = notePosition(p.releaseEnd, pr.r);
  n.noteLoopStart = notePosition(p.loopStart, pr.r);
  n.noteLoopEnd = notePosition(p.loopEnd, pr.r);
}

}  // namespace Songbake
