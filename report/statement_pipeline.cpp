#include "report/statement_pipeline.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace payroll {
namespace {

// Records computed as one task: large enough that a task outweighs handing it over, small
// enough that every processor gets some of a small unit.
constexpr std::size_t kBlockRecords = 128;
// Blocks in flight per computing thread: enough to keep the threads fed while the writers take
// the oldest one, few enough to keep the memory small.
constexpr std::size_t kBlocksAheadPerThread = 2;
// Records read at once while the file is listed.
constexpr std::size_t kListingRecords = 256;
// A block whose records lie within this many times their number of records of one another is
// read in one go, as in a month file kept in order of order number; else record by record.
constexpr std::size_t kDenseSpread = 2;
// Room for a listed record's name and line text, so that the text of a block seldom grows on
// the thread that computes it.
constexpr std::size_t kTextPerRecord = 160;

// Where a listed record's texts lie in its block's text.
struct TextSpan {
  std::uint32_t nameBegin = 0;
  std::uint32_t nameEnd = 0;
  std::uint32_t lineEnd = 0;
};

// A block is read and its memory made ready by the thread that runs the pipeline, and kept for
// the next block: the threads that compute only fill it, so they leave no memory of their own
// behind, and the reads of many threads do not contend for the same pages of the file.
struct Block {
  // Reads the records of `positions`, which begin at statement index `at`.
  void Read(const RecordFile& file, std::span<const std::uint32_t> positions, std::size_t at);

  std::span<const std::uint32_t> positions;  // in statement order
  std::size_t first = 0;                     // the statement index of the first of them
  std::uint32_t low = 0;                     // the lowest position, when the block is dense
  bool dense = false;                        // read in one go
  std::vector<std::uint8_t> bytes;           // the records as read
  std::vector<ComputedRecord> records;
  std::vector<TextSpan> spans;  // one for each record
  std::string text;             // the names and line texts, one after another
  std::exception_ptr failure;   // of memory: it ends the run
  bool done = false;
};

void Block::Read(const RecordFile& file, std::span<const std::uint32_t> blockPositions,
                 std::size_t at) {
  const std::size_t size = file.RecordSize();
  positions = blockPositions;
  first = at;
  const auto [lowest, highest] = std::ranges::minmax(positions);
  const std::size_t spread = highest - lowest + 1;
  low = lowest;
  dense = spread <= kDenseSpread * positions.size();
  bytes.resize((dense ? spread : positions.size()) * size);
  records.assign(positions.size(), ComputedRecord{});
  spans.assign(positions.size(), TextSpan{});
  text.clear();
  text.reserve(positions.size() * kTextPerRecord);
  failure = nullptr;
  done = false;
  if (dense) file.ReadRecordsAt(low, bytes);
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const std::span<std::uint8_t> record(bytes.data() + (dense ? positions[k] - low : k) * size,
                                         size);
    if (!dense) file.ReadRecordsAt(positions[k], record);
    records[k].record = record;
  }
}

// The blocks of a run between the thread that runs it and the pool's threads. The pool's tasks
// share it, since a task may find nothing left to compute after the run has ended.
struct Flight {
  explicit Flight(const PipelineWork& pipelineWork) : work(pipelineWork) {}

  void Submit(Block& block);
  // Takes a block that waits and computes it; false when none waits.
  bool ComputeOne();
  // Computes the blocks that wait, or waits, until `block` is done.
  void WaitFor(const Block& block);
  // Drops the blocks that no thread has taken and waits for the others.
  void Abandon();

  void Compute(Block& block);
  void ComputeRecord(Block& block, std::size_t k);

  const PipelineWork& work;
  // The lowest statement index whose computation failed: the records after it are of no use
  // unless the work goes past failures.
  std::atomic<std::size_t> firstFailure{SIZE_MAX};

  std::mutex mutex;
  std::condition_variable finished;
  std::deque<Block*> waiting;
  std::size_t taken = 0;  // blocks being computed
};

void Flight::Submit(Block& block) {
  const std::lock_guard lock(mutex);
  waiting.push_back(&block);
}

bool Flight::ComputeOne() {
  std::unique_lock lock(mutex);
  if (waiting.empty()) return false;
  Block* const block = waiting.front();
  waiting.pop_front();
  ++taken;
  lock.unlock();
  Compute(*block);
  lock.lock();
  --taken;
  block->done = true;
  finished.notify_all();
  return true;
}

void Flight::WaitFor(const Block& block) {
  std::unique_lock lock(mutex);
  while (!block.done) {
    if (waiting.empty()) {
      finished.wait(lock);
      continue;
    }
    lock.unlock();
    ComputeOne();
    lock.lock();
  }
}

void Flight::Abandon() {
  std::unique_lock lock(mutex);
  waiting.clear();
  finished.wait(lock, [this] { return taken == 0; });
}

void Flight::Compute(Block& block) {
  try {
    for (std::size_t k = 0; k < block.positions.size(); ++k) ComputeRecord(block, k);
    // The views are set last: the text has moved while it grew.
    const std::string_view text(block.text);
    for (std::size_t k = 0; k < block.records.size(); ++k) {
      const TextSpan& span = block.spans[k];
      block.records[k].name = text.substr(span.nameBegin, span.nameEnd - span.nameBegin);
      block.records[k].lineText = text.substr(span.nameEnd, span.lineEnd - span.nameEnd);
    }
  } catch (...) {
    block.failure = std::current_exception();
  }
}

void Flight::ComputeRecord(Block& block, std::size_t k) {
  const Edition& edition = work.edition;
  ComputedRecord& computed = block.records[k];
  computed.recordIndex = block.positions[k];
  computed.serialNo = edition.fields.serialNo(computed.record);
  const std::size_t index = block.first + k;
  const auto begin = static_cast<std::uint32_t>(block.text.size());
  block.spans[k] = {begin, begin, begin};
  if (!work.pastFailure && index > firstFailure.load(std::memory_order_relaxed)) return;
  try {
    const PayMonth month = edition.payComputation.Compute(computed.record, work.rules);
    const StatementFigures figures = FiguresOf(edition, month, computed.record);
    if (!HasGrossPay(month)) return;
    FullNameBuffer nameBuffer;
    const std::string_view name = edition.fields.fullNameIn(computed.record, nameBuffer);
    block.text += name;
    const auto nameEnd = static_cast<std::uint32_t>(block.text.size());
    if (work.lineText) work.lineText(name, figures, block.text);
    block.spans[k] = {begin, nameEnd, static_cast<std::uint32_t>(block.text.size())};
    computed.listed = true;
    computed.figures = figures;
  } catch (...) {
    computed.failure = std::current_exception();
    computed.listed = false;
    block.text.resize(begin);
    block.spans[k] = {begin, begin, begin};
    std::size_t lowest = firstFailure.load(std::memory_order_relaxed);
    while (index < lowest && !firstFailure.compare_exchange_weak(lowest, index)) {
    }
  }
}

// Hands the block to the writers; unless the work goes past failures, only up to the first
// failure, which is thrown then.
void Deliver(const Block& block, bool pastFailure, std::span<StatementWriter* const> writers) {
  if (block.failure) std::rethrow_exception(block.failure);
  std::span<const ComputedRecord> records(block.records);
  const auto failed =
      pastFailure ? records.end() : std::ranges::find_if(records, [](const ComputedRecord& r) {
        return static_cast<bool>(r.failure);
      });
  const auto handed = records.first(static_cast<std::size_t>(failed - records.begin()));
  if (!handed.empty())
    for (StatementWriter* const writer : writers) writer->Take(handed);
  if (failed != records.end()) std::rethrow_exception(failed->failure);
}

std::unique_ptr<Block> TakeSpare(std::vector<std::unique_ptr<Block>>& spare) {
  if (spare.empty()) return std::make_unique<Block>();
  std::unique_ptr<Block> block = std::move(spare.back());
  spare.pop_back();
  return block;
}

}  // namespace

StatementPipeline::StatementPipeline(RecordFile& file, const RecordFields& fields) : file_(file) {
  const std::size_t size = file.RecordSize();
  std::vector<std::uint8_t> buffer(kListingRecords * size);
  file.Seek(0);
  while (const std::size_t count = file.ReadMany(buffer))
    for (std::size_t i = 0; i < count; ++i)
      listing_.Next(fields.serialNo(RecordView(buffer.data() + i * size, size)));
  // The records are read again in statement order, one by one where the file is out of order.
  file.MapForReadsAt();
}

void StatementPipeline::Run(const PipelineWork& work,
                            std::span<StatementWriter* const> writers) const {
  const std::vector<std::uint32_t> order = listing_.Order();
  const auto flight = std::make_shared<Flight>(work);
  const ComputePool::Member member(work.pool);
  const bool helped = member.Helped();
  const std::size_t ahead = helped ? kBlocksAheadPerThread * (work.pool.Workers() + 1) : 1;
  std::deque<std::unique_ptr<Block>> inFlight;
  std::vector<std::unique_ptr<Block>> spare;  // delivered, for the next blocks
  std::size_t next = 0;                       // the statement index of the next block to start
  try {
    while (next < order.size() || !inFlight.empty()) {
      while (next < order.size() && inFlight.size() < ahead) {
        std::unique_ptr<Block> block = TakeSpare(spare);
        block->Read(file_,
                    std::span(order).subspan(next, std::min(kBlockRecords, order.size() - next)),
                    next);
        next += block->positions.size();
        flight->Submit(*block);
        if (helped) work.pool.Post([flight] { flight->ComputeOne(); });
        inFlight.push_back(std::move(block));
      }
      flight->WaitFor(*inFlight.front());
      Deliver(*inFlight.front(), work.pastFailure, writers);
      spare.push_back(std::move(inFlight.front()));
      inFlight.pop_front();
    }
  } catch (...) {
    flight->Abandon();
    throw;
  }
}

}  // namespace payroll
