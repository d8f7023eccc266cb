/*
 * Keeps records in a search tree by serial number, rebalanced as each is added. Insertion passes
 * down references to the links themselves, so a new node or a rotated subtree takes its place
 * without parent pointers. On the way back up, each level either rotates or refreshes its height,
 * which the level above then compares.
 */
#include "report/order_tree.h"

#include <algorithm>
#include <new>

#include "core/errors.h"

namespace payroll {

namespace {

int HeightOf(const OrderNode* node) {
  return node == nullptr ? -1 : node->height;
}

std::int16_t HeightAbove(const OrderNode* a, const OrderNode* b) {
  return static_cast<std::int16_t>(std::max(HeightOf(a), HeightOf(b)) + 1);
}

// k2's left child k1 takes its place; k1's right subtree moves under k2.
void RotateWithLeftChild(OrderNode*& link) {
  OrderNode* k2 = link;
  OrderNode* k1 = k2->left;
  k2->left = k1->right;
  k1->right = k2;
  // k2 is now the lower node, so its height must be set first: k1's is worked out from it.
  k2->height = HeightAbove(k2->left, k2->right);
  k1->height = HeightAbove(k1->left, k2);
  link = k1;
}

void RotateWithRightChild(OrderNode*& link) {
  OrderNode* k2 = link;
  OrderNode* k1 = k2->right;
  k2->right = k1->left;
  k1->left = k2;
  k2->height = HeightAbove(k2->left, k2->right);
  k1->height = HeightAbove(k1->right, k2);
  link = k1;
}

void DoubleWithLeftChild(OrderNode*& link) {
  // The inner grandchild rises twice, first over the left child, then over the top: 30, 10, 20
  // inserted in turn give 20 above 10 and 30.
  RotateWithRightChild(link->left);
  RotateWithLeftChild(link);
}

void DoubleWithRightChild(OrderNode*& link) {
  RotateWithLeftChild(link->right);
  RotateWithRightChild(link);
}

}  // namespace

void OrderTree::Insert(std::uint16_t serialNo, std::uint32_t recordIndex) {
  InsertAt(root_, serialNo, recordIndex);
}

void OrderTree::Clear() {
  // Nodes need no destructor calls, but root_ would point into freed memory if it outlived the
  // release.
  root_ = nullptr;
  arena_.release();
}

OrderNode* OrderTree::NewNode(std::uint16_t serialNo, std::uint32_t recordIndex) {
  try {
    void* place = arena_.allocate(sizeof(OrderNode), alignof(OrderNode));
    return new (place) OrderNode{nullptr, nullptr, recordIndex, serialNo, 0};
  } catch (const std::bad_alloc&) {
    throw RunError(error_code::kHeapOverflow);
  }
}

void OrderTree::InsertAt(OrderNode*& link, std::uint16_t serialNo, std::uint32_t recordIndex) {
  if (link == nullptr) {
    link = NewNode(serialNo, recordIndex);
    return;
  }
  OrderNode& p = *link;
  if (serialNo < p.serialNo) {
    InsertAt(p.left, serialNo, recordIndex);
    if (HeightOf(p.left) - HeightOf(p.right) == 2) {
      if (serialNo < p.left->serialNo) {
        RotateWithLeftChild(link);
      } else {
        DoubleWithLeftChild(link);
      }
      // The rotation has already set the heights of the nodes it moved, and link now holds another
      // node than p.
      return;
    }
  } else if (serialNo > p.serialNo) {
    InsertAt(p.right, serialNo, recordIndex);
    if (HeightOf(p.right) - HeightOf(p.left) == 2) {
      if (serialNo > p.right->serialNo) {
        RotateWithRightChild(link);
      } else {
        DoubleWithRightChild(link);
      }
      return;
    }
  } else {
    return;  // the first record of a serial number is the one listed
  }
  p.height = HeightAbove(p.left, p.right);
}

}  // namespace payroll
