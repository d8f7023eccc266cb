#pragma once

#include <cstdint>
#include <memory_resource>

namespace payroll {

// One listed record of the month file, keyed by its order number.
struct OrderNode {
  OrderNode* left = nullptr;   // smaller serial numbers
  OrderNode* right = nullptr;  // larger serial numbers
  std::uint32_t recordIndex = 0;
  std::uint16_t serialNo = 0;
  std::int16_t height = 0;  // 0 for a leaf; an absent subtree counts as -1
};

// A height-balanced (AVL) tree of the records of one run, in order of `SerialNo`. Only the first
// record of a serial number is kept. Nodes come from an arena that Clear gives back at once.
class OrderTree {
 public:
  OrderTree() = default;
  OrderTree(const OrderTree&) = delete;
  OrderTree& operator=(const OrderTree&) = delete;

  // Inserts the record at `recordIndex` under `serialNo` unless that number is already listed.
  // RunError 203 when the heap is exhausted.
  void Insert(std::uint16_t serialNo, std::uint32_t recordIndex);

  const OrderNode* Root() const { return root_; }
  bool Empty() const { return root_ == nullptr; }

  // Empties the tree and releases every node.
  void Clear();

 private:
  void InsertAt(OrderNode*& link, std::uint16_t serialNo, std::uint32_t recordIndex);
  OrderNode* NewNode(std::uint16_t serialNo, std::uint32_t recordIndex);

  std::pmr::monotonic_buffer_resource arena_;
  OrderNode* root_ = nullptr;
};

}  // namespace payroll
