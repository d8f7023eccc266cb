/*
 * Checks that a balanced search tree of serial numbers keeps its order, its stored heights and the
 * first record index of a repeated number. InsertAll fills a tree, InOrder flattens it into pairs,
 * and CheckedHeight recomputes the heights from the leaves up. Several tests use both walks,
 * because a sorted result alone would not reveal a missing rotation.
 */
#include "report/order_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace payroll {
namespace {

using Listed = std::vector<std::pair<std::uint16_t, std::uint32_t>>;  // serial, record index

// An in-order walk: left subtree, node, right subtree. It appends to out, so the pairs come out
// ascending by serial exactly when the tree keeps its search order.
void Collect(const OrderNode* node, Listed& out) {
  if (node == nullptr) return;
  Collect(node->left, out);
  out.emplace_back(node->serialNo, node->recordIndex);
  Collect(node->right, out);
}

Listed InOrder(const OrderTree& tree) {
  Listed out;
  Collect(tree.Root(), out);
  return out;
}

// The height of the subtree, checking on the way that every stored height is right and that
// no node leans by more than one level.
int CheckedHeight(const OrderNode* node) {
  // An empty subtree counts as -1, which makes a leaf max(-1, -1) + 1 = 0, the same scale as the
  // stored heights.
  if (node == nullptr) return -1;
  const int left = CheckedHeight(node->left);
  const int right = CheckedHeight(node->right);
  EXPECT_LE(std::abs(left - right), 1) << "unbalanced at " << node->serialNo;
  const int height = std::max(left, right) + 1;
  EXPECT_EQ(node->height, height) << "stale height at " << node->serialNo;
  return height;
}

// A serial's position in the list becomes its record index, so every call numbers from 0 again.
OrderTree& InsertAll(OrderTree& tree, const std::vector<std::uint16_t>& serials) {
  for (std::uint32_t i = 0; i < serials.size(); ++i) tree.Insert(serials[i], i);
  return tree;
}

TEST(OrderTreeTest, FirstRecordOfARepeatedNumberIsListed) {
  OrderTree tree;
  InsertAll(tree, {5, 3, 9, 3, 1});
  EXPECT_EQ(InOrder(tree), (Listed{{1, 4}, {3, 1}, {5, 0}, {9, 2}}));
  CheckedHeight(tree.Root());
}

TEST(OrderTreeTest, AscendingOneToSevenIsRotatedToAPerfectTree) {
  OrderTree tree;
  // Without rotations this input would form a chain of height 6 with 1 at the root.
  InsertAll(tree, {1, 2, 3, 4, 5, 6, 7});
  ASSERT_NE(tree.Root(), nullptr);
  EXPECT_EQ(tree.Root()->serialNo, 4);
  EXPECT_EQ(tree.Root()->height, 2);
  EXPECT_EQ(tree.Root()->left->serialNo, 2);
  EXPECT_EQ(tree.Root()->right->serialNo, 6);
  EXPECT_EQ(CheckedHeight(tree.Root()), 2);
}

struct ShapeCase {
  const char* name;
  std::vector<std::uint16_t> serials;
  std::uint16_t root;
};

class OrderTreeShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(OrderTreeShapeTest, EachRotationKeepsOrderAndBalance) {
  OrderTree tree;
  InsertAll(tree, GetParam().serials);
  EXPECT_EQ(tree.Root()->serialNo, GetParam().root);
  EXPECT_EQ(CheckedHeight(tree.Root()), 1);
  EXPECT_EQ(InOrder(tree).size(), 3u);
  EXPECT_TRUE(std::ranges::is_sorted(InOrder(tree)));
}

// Each case inserts the same three keys in an order that leans two levels to one side, either
// straight or with a bend, so 2 must be lifted to the root.
INSTANTIATE_TEST_SUITE_P(ThreeKeys, OrderTreeShapeTest,
                         testing::Values(ShapeCase{"SingleLeft", {3, 2, 1}, 2},
                                         ShapeCase{"SingleRight", {1, 2, 3}, 2},
                                         ShapeCase{"DoubleLeft", {3, 1, 2}, 2},
                                         ShapeCase{"DoubleRight", {1, 3, 2}, 2}),
                         [](const auto& info) { return info.param.name; });

TEST(OrderTreeTest, ShuffledSerialsComeOutSortedAndBalanced) {
  std::vector<std::uint16_t> serials(5000);
  std::iota(serials.begin(), serials.end(), std::uint16_t{1});
  std::mt19937 random(20131101);
  std::ranges::shuffle(serials, random);
  OrderTree tree;
  InsertAll(tree, serials);

  const Listed listed = InOrder(tree);
  ASSERT_EQ(listed.size(), serials.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].first, i + 1);
    EXPECT_EQ(serials[listed[i].second], listed[i].first);
  }
  // An AVL tree of 5000 nodes is at most 1.44 log2(5000) high.
  EXPECT_LE(CheckedHeight(tree.Root()), 17);
}

TEST(OrderTreeTest, SerialNumbersAreComparedAsUnsignedWords) {
  OrderTree tree;
  InsertAll(tree, {40000, 2, 65535, 32768});
  EXPECT_EQ(InOrder(tree), (Listed{{2, 1}, {32768, 3}, {40000, 0}, {65535, 2}}));
}

TEST(OrderTreeTest, ClearGivesBackEveryNodeAndStartsAnew) {
  OrderTree tree;
  InsertAll(tree, {4, 2, 6});
  tree.Clear();
  EXPECT_TRUE(tree.Empty());
  EXPECT_TRUE(InOrder(tree).empty());
  // Index 0 for 6 shows a new entry: before Clear, 6 was record 2, and the first record of a
  // number wins.
  InsertAll(tree, {6, 2});
  EXPECT_EQ(InOrder(tree), (Listed{{2, 1}, {6, 0}}));
}

}  // namespace
}  // namespace payroll
