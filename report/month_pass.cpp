#include "report/month_pass.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "report/listing.h"

namespace payroll {

namespace {

// Records read at once and computed as one task: large enough that a task outweighs handing it
// over, small enough that every processor gets some of a small unit.
constexpr std::uint32_t kBlockRecords = 128;
// Blocks read ahead of their computation, per computing thread: enough to keep the threads fed,
// few enough to keep the memory of a large month file small.
constexpr std::size_t kBlocksAheadPerThread = 4;
// Above every order number: no record has failed.
constexpr std::uint32_t kNoFailure = 1u << 16;

// What the computation of one kept record left.
struct Computed {
  std::uint32_t textBegin = 0;
  std::uint32_t textEnd = 0;
  std::int32_t detail = -1;  // into Block::details
  std::uint16_t serialNo = 0;
  bool listed = false;
  bool negativeBase = false;  // a listed employee whose monthly base is below 0
  std::exception_ptr failure;
};

struct Block {
  std::unique_ptr<std::uint8_t[]> bytes;  // the records as read; released once computed
  std::vector<std::uint8_t> kept;         // the positions in the block of the records computed
  std::vector<Computed> computed;         // one for each kept position
  std::string text;                       // the line texts, one after another
  std::vector<ListedDetails> details;
};

}  // namespace

struct MonthPass::Blocks {
  explicit Blocks(const PassWork& passWork) : work(passWork) {}

  // Takes a block that waits and computes it; false when none waits.
  bool ComputeOne();
  void Compute(Block& block) const;
  void ComputeRecord(Block& block, std::size_t k) const;
  void Submit(std::unique_ptr<Block> block);
  // Computes or waits until at most `pending` blocks are left to compute.
  void Drain(std::size_t pending);
  // Drops the blocks that no thread has taken and waits for the others.
  void Abandon();

  const PassWork work;
  std::uint32_t records = 0;
  std::vector<std::unique_ptr<Block>> all;  // by block number; empty where nothing is computed
  mutable std::atomic<std::uint32_t> firstFailure{
      kNoFailure};  // the lowest order number that failed

  std::mutex mutex;
  std::condition_variable finished;
  std::deque<Block*> waiting;
  std::size_t unfinished = 0;
};

bool MonthPass::Blocks::ComputeOne() {
  std::unique_lock lock(mutex);
  if (waiting.empty()) return false;
  Block* const block = waiting.front();
  waiting.pop_front();
  lock.unlock();
  Compute(*block);
  lock.lock();
  --unfinished;
  finished.notify_one();
  return true;
}

void MonthPass::Blocks::Compute(Block& block) const {
  block.computed.resize(block.kept.size());
  for (std::size_t k = 0; k < block.kept.size(); ++k) ComputeRecord(block, k);
  block.bytes.reset();
  block.text.shrink_to_fit();
}

void MonthPass::Blocks::ComputeRecord(Block& block, std::size_t k) const {
  const Edition& edition = work.edition;
  const RecordView record(block.bytes.get() + block.kept[k] * edition.recordSize,
                          edition.recordSize);
  Computed& computed = block.computed[k];
  const auto begin = static_cast<std::uint32_t>(block.text.size());
  computed.textBegin = computed.textEnd = begin;
  const std::uint16_t serialNo = edition.fields.serialNo(record);
  computed.serialNo = serialNo;
  // A record after one that failed is never written.
  if (!work.pastFailure && serialNo > firstFailure.load(std::memory_order_relaxed)) return;
  try {
    const PayMonth month = edition.payComputation.Compute(record, work.rules);
    const StatementFigures figures = FiguresOf(edition, month, record);
    if (!HasGrossPay(month)) return;
    FullNameBuffer nameBuffer;
    const std::string_view name = edition.fields.fullNameIn(record, nameBuffer);
    if (work.appendLineText) work.appendLineText(name, figures, block.text);
    computed.textEnd = static_cast<std::uint32_t>(block.text.size());
    computed.listed = true;
    computed.negativeBase = figures.columns.MonthlyBase().IsNegative();
    if (!work.keepDetails) return;
    computed.detail = static_cast<std::int32_t>(block.details.size());
    block.details.push_back({{record.begin(), record.end()}, std::string(name), figures});
  } catch (...) {
    computed = Computed{begin, begin, -1, serialNo, false, false, std::current_exception()};
    block.text.resize(begin);
    std::uint32_t lowest = firstFailure.load(std::memory_order_relaxed);
    while (serialNo < lowest && !firstFailure.compare_exchange_weak(lowest, serialNo)) {
    }
  }
}

void MonthPass::Blocks::Submit(std::unique_ptr<Block> block) {
  {
    const std::lock_guard lock(mutex);
    waiting.push_back(block.get());
    ++unfinished;
  }
  all.push_back(std::move(block));
}

void MonthPass::Blocks::Drain(std::size_t pending) {
  while (true) {
    std::unique_lock lock(mutex);
    if (unfinished <= pending) return;
    if (!waiting.empty()) {
      lock.unlock();
      ComputeOne();
    } else {
      finished.wait(lock);
    }
  }
}

void MonthPass::Blocks::Abandon() {
  std::unique_lock lock(mutex);
  unfinished -= waiting.size();
  waiting.clear();
  finished.wait(lock, [this] { return unfinished == 0; });
}

MonthPass::MonthPass(RecordFile& file, const PassWork& work)
    : blocks_(std::make_shared<Blocks>(work)) {
  ComputePool& pool = work.pool;
  const ComputePool::Member member(pool);
  const std::size_t ahead = kBlocksAheadPerThread * (pool.Workers() + 1);
  const std::size_t size = work.edition.recordSize;
  const std::size_t blockBytes = kBlockRecords * size;
  auto block = std::make_unique<Block>();
  try {
    while (true) {
      // Read over at once: not cleared first.
      if (!block->bytes) block->bytes = std::make_unique_for_overwrite<std::uint8_t[]>(blockBytes);
      const std::size_t count = file.ReadMany({block->bytes.get(), blockBytes});
      if (count == 0) break;
      for (std::size_t i = 0; i < count; ++i) {
        const RecordView record(block->bytes.get() + i * size, size);
        if (listing_.Next(work.edition.fields.serialNo(record)).omission == Omission::kNone)
          block->kept.push_back(static_cast<std::uint8_t>(i));
      }
      if (block->kept.empty()) {
        blocks_->all.emplace_back();
        continue;
      }
      blocks_->Submit(std::exchange(block, std::make_unique<Block>()));
      if (member.Helped()) {
        pool.Post([blocks = blocks_] { blocks->ComputeOne(); });
        blocks_->Drain(ahead);
      } else {
        blocks_->Drain(0);
      }
    }
    blocks_->Drain(0);
  } catch (...) {
    blocks_->Abandon();
    throw;
  }
  blocks_->records = listing_.Records();
  for (const Omission omission : {Omission::kZeroOrderNumber, Omission::kRepeatedOrderNumber})
    passedOver_[static_cast<std::size_t>(omission)] = listing_.PassedOver(omission);
  order_ = listing_.Order();
}

std::uint32_t MonthPass::PassedOver(Omission omission) const {
  return passedOver_[static_cast<std::size_t>(omission)];
}

MonthPass::~MonthPass() = default;

std::uint64_t MonthPass::RecordsRead() const {
  return blocks_->records;
}

void MonthPass::InStatementOrder(const std::function<void(const ComputedEmployee&)>& visit) const {
  for (const std::uint32_t recordIndex : order_) {
    const Block& block = *blocks_->all[recordIndex / kBlockRecords];
    const auto position = static_cast<std::uint8_t>(recordIndex % kBlockRecords);
    const auto k = static_cast<std::size_t>(std::ranges::lower_bound(block.kept, position) -
                                            block.kept.begin());
    const Computed& computed = block.computed[k];
    visit(
        {recordIndex, computed.serialNo, computed.listed, computed.negativeBase,
         std::string_view(block.text)
             .substr(computed.textBegin, computed.textEnd - computed.textBegin),
         computed.detail >= 0 ? &block.details[static_cast<std::size_t>(computed.detail)] : nullptr,
         computed.failure});
  }
}

}  // namespace payroll
