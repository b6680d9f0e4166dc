#pragma once
// Direction of a page change of a swipe pager.
enum class SwipeDirection {
    Left = 0,   // the old page leaves to the left, the new one enters from the right: forward
    Right = 1,  // back
};
