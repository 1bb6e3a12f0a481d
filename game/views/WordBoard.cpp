// WordBoard.cpp
// The board's measuring, layout, render, appearance routine and the letter animations it forwards.
#include "game/views/WordBoard.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Level.h"
#include "game/views/BoardLetterItem.h"

#include <algorithm>

namespace VantorelLab
{

// Lays out one centred row of letter boxes per word and redraws them from the level's progress.
// UpdateBoardSize has to run before Initialize, which derives the box size from the stored board
// size. Initialize places the boxes and leaves them hidden, and AnimateAppear then shows them
// column by column. The boxes lie in one flat list, word after word in the level's order, which
// UpdateRender walks in step with the words. The level is kept by pointer, so it must outlive its
// use here.
void WordBoard::SetReferences(Engine::Canvas* canvas, Engine::TemplateFactory boardLetterItemTemplate,
                              Engine::RectTransform* screenRectTransform)
{
    _canvas = canvas;
    _boardLetterItemTemplate = std::move(boardLetterItemTemplate);
    _screenRectTransform = screenRectTransform;
}

void WordBoard::Awake()
{
    _rectTransform = dynamic_cast<Engine::RectTransform*>(&GetTransform());
}

void WordBoard::UpdateBoardSize()
{
    // Setting the parent's height below can change this rect, so the full size is kept and each
    // call subtracts from it, not from a height already reduced.
    if (!_initialBoardSize)
    {
        const Engine::Rect rect = _canvas->PixelAdjustRect(*_rectTransform);
        _initialBoardSize = Engine::Vector2{rect.width, rect.height};
    }
    // The screen's vertical anchors say how much of the canvas the safe area and the banner took;
    // the canvas is at least the reference's height, and taller on a taller display.
    const float screenShare = _screenRectTransform->AnchorMax().y - _screenRectTransform->AnchorMin().y;
    const float canvasHeight = _canvas->GetRectTransform()->GetRect().height;
    // With anchors at 0.05 and 0.95 the share is 0.9, so a canvas 2000 high loses 200 and a board
    // measured at 900 becomes 700.
    const float lost = (1 - screenShare) * canvasHeight;
    const float height = _initialBoardSize->y - lost;
    if (auto* parent = dynamic_cast<Engine::RectTransform*>(_rectTransform->Parent()))
        parent->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, height);
    _boardSize = Engine::Vector2{_initialBoardSize->x, height};
}

void WordBoard::Remeasure()
{
    // Without the reset the first measurement would be used again. Boxes already laid out keep
    // their size until the next Initialize.
    _initialBoardSize.reset();
    UpdateBoardSize();
}

// The longest word limits the width and the number of words the height; the smaller result wins,
// capped by MaxLetterSize. On a 1000 by 600 board with no padding, spacing 10, four words and a
// longest word of 8, that is min(930 / 8, 570 / 4) = 116.25. Both counts are divisors, so the
// level needs at least one word with a character.
float WordBoard::CalculateLetterSize(const Level& level) const
{
    const auto& words = level.CurrentProgress()->Words;
    const Engine::Vector2 board = _boardSize.value_or(Engine::Vector2{});
    const auto rows = static_cast<float>(words.size());
    size_t longest = 0;
    for (const Word& word : words)
        longest = std::max(longest, word.Value.size());
    const auto columns = static_cast<float>(longest);
    const auto [left, right, top, bottom] = Padding;
    const float byWidth = (board.x - static_cast<float>(left + right) - SpacingX * (columns - 1)) / columns;
    const float byHeight = (board.y - static_cast<float>(top + bottom) - SpacingY * (rows - 1)) / rows;
    return std::min({byWidth, byHeight, MaxLetterSize});
}

// Adds at most one box per call, so positions must be asked for in rising order without gaps; one
// beyond the end would index past the list.
BoardLetterItem& WordBoard::LetterItemAt(size_t position)
{
    if (position == _boardLetterItems.size())
    {
        Engine::GameObject* made = Engine::Instantiate(_boardLetterItemTemplate, &GetTransform());
        _boardLetterItems.push_back(made->GetComponent<BoardLetterItem>());
    }
    return *_boardLetterItems[position];
}

void WordBoard::Initialize(const Level& level)
{
    _level = &level;
    const float size = CalculateLetterSize(level);
    const auto& words = level.CurrentProgress()->Words;
    const auto rows = static_cast<float>(words.size());
    size_t next = 0;
    for (size_t i = 0; i < words.size(); ++i)
    {
        const Word& word = words[i];
        const auto length = static_cast<float>(word.Value.size());
        // Rows are centred on zero and go downwards: three rows of size 100 with spacing 10 get y
        // = 110, 0 and -110.
        const float y =
            (size * rows + SpacingY * (rows - 1)) / 2 - size / 2 - (size + SpacingY) * static_cast<float>(i);
        for (size_t j = 0; j < word.Value.size(); ++j)
        {
            BoardLetterItem& item = LetterItemAt(next + j);
            // Each row is centred by its own length: with size 100 and spacing 10, two letters sit
            // at -55 and 55, three at -110, 0 and 110.
            const float x = (size + SpacingX) * static_cast<float>(j) + size / 2 -
                            (size * length + SpacingX * (length - 1)) / 2;
            item.GetTransform().SetLocalPosition({x, y, 0});
            item.ChangeSize({size, size});
            item.Level = &level;
            item.Word = &word;
            item.Index = static_cast<int32_t>(j);
        }
        next += word.Value.size();
    }
    for (size_t k = _boardLetterItems.size(); k-- > 0;)
    {
        BoardLetterItem& item = *_boardLetterItems[k];
        // Every box starts hidden, even those in use; IsActive records which ones
        // ShowBoardLettersRoutine may show.
        item.GetGameObject().SetActive(false);
        item.IsActive = k < next;
        // A surplus box forgets the word it drew: that word may be gone (a finished daily challenge).
        if (!item.IsActive)
        {
            item.Level = nullptr;
            item.Word = nullptr;
        }
    }
}

// Counts through the boxes exactly as Initialize did, so the words must still have the number and
// lengths they had then; the index is not checked.
void WordBoard::UpdateRender()
{
    if (!_level)
        return; // nothing laid out yet
    size_t next = 0;
    for (const Word& word : _level->CurrentProgress()->Words)
    {
        const std::vector<const KeyboardLetter*>& put = KeysByPosition(word);
        const BoardWordState state{word.IsSolved(), word.GetCurrentLetterIndex()};
        for (size_t j = 0; j < word.Value.size(); ++j)
            _boardLetterItems[next + j]->UpdateRender(put[j], state);
        next += word.Value.size();
    }
}

// The result is a shared buffer that the next call overwrites, so use it up before asking for
// another word. Keys with a negative or too large PutIndex are skipped: in a three-letter word,
// keys with PutIndex 2, -1 and 0 fill the last and first places and leave the middle one null.
const std::vector<const KeyboardLetter*>& WordBoard::KeysByPosition(const Word& word)
{
    _keysByPosition.assign(word.Value.size(), nullptr);
    for (const KeyboardLetter& letter : word.KeyboardLetters)
        if (letter.PutIndex >= 0 && static_cast<size_t>(letter.PutIndex) < word.Value.size() &&
            !_keysByPosition[static_cast<size_t>(letter.PutIndex)])
            _keysByPosition[static_cast<size_t>(letter.PutIndex)] = &letter;
    return _keysByPosition;
}

void WordBoard::AnimateAppear()
{
    if (_animatingBoardLetters)
        return;
    // Set before the routine starts, since its loop runs only while this is true; it also makes a
    // second call during the animation do nothing.
    _animatingBoardLetters = true;
    Engine::StartRoutine(*this, ShowBoardLettersRoutine());
}

Engine::Routine WordBoard::ShowBoardLettersRoutine()
{
    _startedShowingAt = Engine::Clock::LocalNow();
    while (_animatingBoardLetters)
    {
        // Columns are judged by time elapsed, not by passes of the loop, so a late pass shows all
        // columns that have come due. At an offset of 0.04, column 5 is due after 0.2 seconds.
        const double elapsed = (Engine::Clock::LocalNow() - _startedShowingAt).TotalSeconds();
        bool waiting = false;
        for (BoardLetterItem* item : _boardLetterItems)
        {
            if (!item->IsActive)
                continue;
            // Column j of every row comes out together, one column after another.
            if (elapsed >= InitialLetterAnimationDurationOffset * static_cast<float>(item->Index))
                item->GetGameObject().SetActive(true);
            else
                waiting = true;
        }
        if (!waiting)
        {
            _animatingBoardLetters = false;
            co_return;
        }
        co_await Engine::WaitForSeconds{InitialLetterAnimationDurationOffset};
    }
}

// Also finds boxes that are still hidden; surplus boxes have no word and never match.
BoardLetterItem* WordBoard::GetLetter(int32_t wordIndex, int32_t letterIndex) const
{
    for (BoardLetterItem* item : _boardLetterItems)
        if (item->Word && item->Word->Index == wordIndex && item->Index == letterIndex)
            return item;
    return nullptr;
}

BoardLetterItem* WordBoard::GetShownLetter(int32_t wordIndex, int32_t letterIndex) const
{
    for (BoardLetterItem* item : _boardLetterItems)
        if (item->GetGameObject().ActiveInHierarchy() && item->Word && item->Word->Index == wordIndex &&
            item->Index == letterIndex)
            return item;
    return nullptr;
}

std::optional<Engine::Vector3> WordBoard::GetLetterPosition(int32_t wordIndex, int32_t letterIndex) const
{
    const BoardLetterItem* item = GetShownLetter(wordIndex, letterIndex);
    return item ? std::optional(item->GetTransform().Position()) : std::nullopt;
}

// The midpoint of the first and last box, or none while either is hidden. An empty word asks for
// index -1, which no box has.
std::optional<Engine::Vector3> WordBoard::GetWordPosition(const Word& word) const
{
    const auto first = GetLetterPosition(word.Index, 0);
    const auto last = GetLetterPosition(word.Index, static_cast<int32_t>(word.Value.size()) - 1);
    if (!first || !last)
        return std::nullopt;
    return (*first + *last) * 0.5f;
}

void WordBoard::AnimateFilledLetter(int32_t wordIndex, int32_t letterIndex)
{
    if (BoardLetterItem* item = GetLetter(wordIndex, letterIndex))
        item->AnimateFilled();
}

void WordBoard::AnimateRevealedLetter(int32_t wordIndex, int32_t letterIndex)
{
    if (BoardLetterItem* item = GetLetter(wordIndex, letterIndex))
        item->AnimateRevealed();
}

void WordBoard::AnimateWrongWord(int32_t wordIndex)
{
    for (BoardLetterItem* item : _boardLetterItems)
        if (item->Word && item->Word->Index == wordIndex)
            item->AnimateWrong();
}

// Unlike AnimateWrongWord, this skips boxes that are not shown.
void WordBoard::AnimateSolvedWord(const Word& word, bool solvedUsingHint)
{
    // Hyphens hold no keyboard letter, so they stay still while the letters around them bounce.
    const std::vector<const KeyboardLetter*>& put = KeysByPosition(word);
    for (BoardLetterItem* item : _boardLetterItems)
        if (item->GetGameObject().ActiveInHierarchy() && item->Word && item->Word->Index == word.Index &&
            static_cast<size_t>(item->Index) < put.size() && put[static_cast<size_t>(item->Index)])
            item->AnimateSolved(solvedUsingHint);
}

} // namespace VantorelLab
