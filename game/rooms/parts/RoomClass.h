#pragma once
#include <cassert>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/inventory/Item.h"
#include "game/rooms/ColorGridLock.h"
#include "game/rooms/Feedback.h"
#include "game/rooms/KeypadLock.h"
#include "game/rooms/RoomSupport.h"
#include "game/rooms/SequenceLock.h"
#include "game/rooms/WheelLock.h"
#include "game/rooms/parts/Cond.h"
#include "game/rooms/parts/LockChecks.h"
#include "game/rooms/parts/Model.h"
#include "game/rooms/parts/PartRules.h"
#include "game/rooms/parts/RoomController.h"

namespace game::room {

/// The text a text object shows ("" without one), and setting it.
std::string ShownText(const engine::ObjectRef& o);
void ShowText(const engine::ObjectRef& o, const std::string& text);
/// The checks of an item number outside the catalogue and of a flag outside Global's progress
/// flags, named by handler `op` (or by the lock's opening).
engine::ClassCheck UnknownItemCheck(std::string op, int n);
engine::ClassCheck UnknownFlagCheck(std::string op, bool byLock);
/// The start-up steps and handlers of the parts that act on one object field. The field is a
/// member of the room controller base here, so each is made once rather than per room class.
using ObjectMember = engine::ObjectRef RoomController::*;
/// Destroys the object while `gone` holds (when given), else hides it.
RoomRecipe::Step HideOrDestroy(ObjectMember m, Cond gone);
/// Shows the object while `offer` holds (always when not given).
RoomRecipe::Step ShowWhileOffered(ObjectMember m, Cond offer);
RoomRecipe::Step HideObject(ObjectMember m);
RoomRecipe::Step ShowExactlyWhile(ObjectMember m, Cond when);
/// Destroys the object once `done` holds, else shows it.
RoomRecipe::Step ShowUntilDone(ObjectMember m, Cond done);
/// A pickup of item `n` on creation: shown while `reveal` holds (when given), destroyed once the
/// item is found.
RoomRecipe::Step RevealPickup(ObjectMember m, int n, Cond reveal);
/// Taking a pickup: the effects of the first outcome that holds, then the pickup destroyed.
RoomRecipe::Step TakePickup(ObjectMember m, TakeRule take);
/// Holds what class tables point to for the rest of the program (the tables are never dropped).
void KeepForever(std::shared_ptr<const void> kept);

/// The class table of a room controller, built from the conventions ("parts") it follows. Each
/// part registers its fields, its handlers under the names the room gives, and its step on
/// creation; steps run in declaration order, then the room's Restore. What is special to a room
/// stays an ordinary member function, registered with Op.
///
///   return RoomClass<C>("Room2Manager")
///       .Panel(ROOM_FIELD(up_table), "Tablebutton", "Close_uptable",
///              Until(IsSet(&Global::cakebutton_ok)))
///       .Build();
template <class C> class RoomClass {
  public:
    explicit RoomClass(std::string name)
        : name_(name), b_(std::move(name)), recipe_(std::make_shared<RoomRecipe>()) {}

    /// A field with no part: an object the room's own code uses, or a value.
    template <class T> RoomClass& Field(FieldRef<C, T> f) {
        AddField(f);
        return *this;
    }
    /// A handler of the room's own, which changes only what the player sees and hears.
    RoomClass& Op(std::string name, void (C::*fn)()) {
        Handler(name, [fn, op = name_ + "." + name](C& c) { RunOwn(c, fn, op); });
        return *this;
    }
    /// A handler of the room's own taking an argument, or a function of another form.
    template <class Fn> RoomClass& Op(std::string name, Fn fn) {
        AddOpName(name);
        b_.Op(std::move(name), fn);
        return *this;
    }
    /// A handler of the room's own whose spot's sparkle shows exactly while `available` holds:
    /// while a tap can still change something (the handler itself decides what a tap does).
    /// Such a handler changes only what the player sees and hears.
    RoomClass& Op(std::string name, void (C::*fn)(), Cond available) {
        Handler(
            name, [fn, op = name_ + "." + name](C& c) { RunOwn(c, fn, op); }, std::move(available));
        return *this;
    }
    /// A handler of the room's own that changes the progress: its guard, sound, the room's
    /// `steps` and the effects the part performs after them (see Does).
    RoomClass& Op(std::string name, void (C::*steps)(), Does<C> does) {
        if (does.selected >= 0) recipe_->findsItem = true;
        Declare(name, does.effects);
        if (kRecordsModel && !does.effects.empty())
            model_.push_back({ModelMove::Kind::Handler, name, does.when, does.selected,
                              does.effects, does.cue.Given()});
        Handler(
            name,
            [steps, does, op = name_ + "." + name](C& c) {
                if (does.once && c.*does.once) return;
                if (does.when.Given() && !does.when()) {
                    if (does.otherwise) RunOwn(c, does.otherwise, op);
                    return;
                }
                if (does.selected >= 0 && !c.Selected(does.selected)) return;
                if (does.once) c.*does.once = true;
                if (does.sound != kSilent) PlaySE(does.sound);
                if (steps) RunOwn(c, steps, op);
                Perform(c, does.effects);
            },
            does.cue);
        return *this;
    }
    /// A tap counter on `counter` (0 on every creation): while `does.when` holds (else its
    /// `otherwise`), a tap counts silently; the tap that makes the count `taps` plays
    /// `does.sound`, runs `steps` and performs `does.effects`; later taps do nothing.
    RoomClass& TapCounter(std::string op, FieldRef<C, int> counter, int taps, void (C::*steps)(),
                          Does<C> does) {
        AddField(counter);
        auto m = counter.member;
        OnStart([m](C& c) { c.*m = 0; });
        Declare(op, does.effects);
        if constexpr (kRecordsModel)
            model_.push_back(
                {ModelMove::Kind::Taps, op, does.when, -1, does.effects, does.cue.Given()});
        Handler(
            op,
            [m, taps, steps, does, name = name_ + "." + op](C& c) {
                if (does.when.Given() && !does.when()) {
                    if (does.otherwise) RunOwn(c, does.otherwise, name);
                    return;
                }
                if (c.*m >= taps) return;
                if (++(c.*m) < taps) return;
                if (does.sound != kSilent) PlaySE(does.sound);
                if (steps) RunOwn(c, steps, name);
                Perform(c, does.effects);
            },
            does.cue);
        return *this;
    }
    /// The room's own code uses the inventory bar / the room loader.
    RoomClass& FindsItem() {
        recipe_->findsItem = true;
        return *this;
    }
    RoomClass& FindsMove() {
        recipe_->findsMove = true;
        return *this;
    }

    /// A close-up panel: hidden (or destroyed) on creation, shown by `openOp`, hidden by
    /// `closeOp`. An empty handler name leaves that handler to the room.
    RoomClass& Panel(ObjectField<C> panel, std::string openOp, std::string closeOp,
                     PanelRule rule = {}) {
        AddField(panel);
        const ObjectMember m = Base(panel.member);
        recipe_->start.push_back(HideOrDestroy(m, rule.destroyWhen));
        if constexpr (kRecordsModel) {
            Cond offered = rule.offer;
            if (rule.destroyWhen.Given())
                offered = offered.Given() ? offered && !rule.destroyWhen : !rule.destroyWhen;
            Sees(ModelObject::Kind::Panel, panel.name, offered, openOp.empty() ? rule.by : openOp);
        }
        if (!openOp.empty())
            AddHandler(std::move(openOp), ShowWhileOffered(m, rule.offer),
                       rule.cue.Given() ? rule.cue : rule.offer);
        if (!closeOp.empty()) AddHandler(std::move(closeOp), HideObject(m), {});
        return *this;
    }

    /// A pickup of item `n`: revealed by its rule, destroyed on creation once the item is taken;
    /// `takeOp` takes the item and destroys the pickup.
    RoomClass& Pickup(ObjectField<C> pickup, std::string takeOp, int n, PickupRule rule = {}) {
        AddField(pickup);
        recipe_->findsItem = true;
        const ObjectMember m = Base(pickup.member);
        recipe_->start.push_back(RevealPickup(m, n, rule.reveal));
        TakeRule take = rule.take.empty() ? TakeRule{{{}, {PlaceItem(n)}}} : rule.take;
        ItemFact(engine::ProgressFact::Kind::Places, takeOp, n);
        std::set<std::pair<int, engine::ProgressFact::Kind>> declared{
            {n, engine::ProgressFact::Kind::Places}};
        Cond reachable = !Taken(n);
        if (rule.reveal.Given()) reachable = rule.reveal && reachable;
        if constexpr (kRecordsModel) Sees(ModelObject::Kind::Shown, pickup.name, reachable);
        if (rule.within.Given()) reachable = rule.within && reachable;
        // The first outcome whose condition holds is the one taken: each later one holds only
        // where none before it does.
        Cond later = reachable;
        for (const TakeOutcome& o : take) {
            if constexpr (kRecordsModel) {
                model_.push_back({ModelMove::Kind::Pickup, takeOp,
                                  o.when.Given() ? later && o.when : later, -1, o.effects});
                if (o.when.Given()) later = later && !o.when;
            }
            // Another item placed by the take is made out of others.
            for (const Effect& e : o.effects) {
                using K = engine::ProgressFact::Kind;
                const K kind = e.kind == Effect::Kind::Spend ? K::Spends
                               : e.item == n                 ? K::Places
                                                             : K::Makes;
                if (e.item >= 0 && declared.insert({e.item, kind}).second)
                    ItemFact(kind, takeOp, e.item);
            }
        }
        AddHandler(std::move(takeOp), TakePickup(m, std::move(take)), {});
        return *this;
    }

    /// An object shown exactly while `when` holds, set on creation.
    RoomClass& ShownWhen(ObjectField<C> object, Cond when) {
        AddField(object);
        if constexpr (kRecordsModel) Sees(ModelObject::Kind::Shown, object.name, when);
        recipe_->start.push_back(ShowExactlyWhile(Base(object.member), std::move(when)));
        return *this;
    }
    /// An object shown until `done` holds, and destroyed on creation from then on.
    RoomClass& ShownUntil(ObjectField<C> object, Cond done) {
        AddField(object);
        if constexpr (kRecordsModel) Sees(ModelObject::Kind::Shown, object.name, !done);
        recipe_->start.push_back(ShowUntilDone(Base(object.member), std::move(done)));
        return *this;
    }

    /// A pair whose state is saved: once `opened` holds, creation destroys the closed object and
    /// shows the open one; before, it shows the closed one and hides the open one.
    RoomClass& SavedPair(ObjectField<C> closed, ObjectField<C> open, Cond opened) {
        AddField(closed);
        AddField(open);
        if constexpr (kRecordsModel) Sees(ModelObject::Kind::Shown, closed.name, !opened);
        if constexpr (kRecordsModel) Sees(ModelObject::Kind::Shown, open.name, opened);
        auto cm = closed.member;
        auto om = open.member;
        OnStart([cm, om, opened = std::move(opened)](C& c) {
            if (opened()) {
                (c.*cm).Destroy();
                (c.*om).Show();
            } else {
                (c.*cm).Show();
                (c.*om).Hide();
            }
        });
        return *this;
    }

    /// A pair that does not outlive the room: shut on every creation; `openOp` / `shutOp` (either
    /// may be empty) open and shut it with sound effect 1, only while `unlocked` holds; before, a
    /// tap is refused (a silent shake of the door).
    RoomClass& Door(const DoorPair<C>& door, std::string openOp, std::string shutOp,
                    Cond unlocked = {}) {
        AddField(door.closed);
        AddField(door.open);
        if (door.shut.member) AddField(door.shut);
        if constexpr (kRecordsModel) Sees(ModelObject::Kind::Door, door.closed.name, unlocked);
        if constexpr (kRecordsModel) Sees(ModelObject::Kind::DoorOpen, door.open.name, unlocked);
        OnStart([door](C& c) { door.Shut(c); });
        auto act = [door, unlocked](bool open) {
            return [door, unlocked, open](C& c) {
                if (unlocked.Given() && !unlocked()) {
                    Refuse(c.*(open ? door.closed : door.open).member);
                    return;
                }
                PlaySE(kTap);
                if (open)
                    door.Open(c);
                else
                    door.Shut(c);
            };
        };
        if (!openOp.empty()) Handler(std::move(openOp), act(true));
        if (!shutOp.empty()) Handler(std::move(shutOp), act(false));
        return *this;
    }

    /// Back handlers {handler, room} that refuse to leave while a door stands open: such a tap
    /// plays sound effect 1 and shuts every door instead; the next tap leaves.
    RoomClass& LeaveWithDoorsShut(std::vector<std::pair<std::string, std::string>> exits,
                                  std::vector<DoorPair<C>> doors) {
        recipe_->findsMove = true;
        for (auto& [op, room] : exits) {
            Declare(op, {GoTo(room)});
            if constexpr (kRecordsModel)
                model_.push_back({ModelMove::Kind::Leave, op, {}, -1, {GoTo(room)}});
            Handler(std::move(op), [doors, room = std::move(room)](C& c) {
                bool allShut = true;
                for (const auto& d : doors)
                    allShut = allShut && d.IsShut(c);
                if (allShut) {
                    c.Perform(GoTo(room));
                    return;
                }
                PlaySE(kTap);
                for (const auto& d : doors)
                    d.Shut(c);
            });
        }
        return *this;
    }

    /// A spot where item `n` is used: only while `n` is selected, play `sound`, run the room's
    /// `steps`, perform `rule.first`, spend `n`, then run `rule.then`. With another item or none
    /// selected the spot is refused (a silent shake).
    RoomClass& UseSpot(std::string op, int n, Sound sound, void (C::*steps)(),
                       UseRule<C> rule = {}) {
        recipe_->findsItem = true;
        Declare(op, rule.first);
        ItemFact(engine::ProgressFact::Kind::Spends, op, n);
        UseMove(op, n, rule.first);
        Handler(op, [n, sound, steps, rule, op, name = name_ + "." + op](C& c) {
            if (!c.Selected(n)) {
                RefuseButtonsOf(c.gameObject, {op});
                return;
            }
            if (sound != kSilent) PlaySE(sound);
            if (steps) RunOwn(c, steps, name);
            SpendAtSpot(c, n, rule, name);
        });
        return *this;
    }
    /// A spot where any of `items` is used, the first of them selected: as above, with the
    /// room's steps told which item it is (and refused when none of them is selected).
    RoomClass& UseSpot(std::string op, std::vector<int> items, Sound sound, void (C::*steps)(int),
                       UseRule<C> rule = {}) {
        recipe_->findsItem = true;
        Declare(op, rule.first);
        for (int n : items) {
            ItemFact(engine::ProgressFact::Kind::Spends, op, n);
            UseMove(op, n, rule.first);
        }
        Handler(op, [items, sound, steps, rule, op, name = name_ + "." + op](C& c) {
            for (int n : items) {
                if (!c.Selected(n)) continue;
                if (sound != kSilent) PlaySE(sound);
                if (steps)
                    RunOwn(
                        c, [steps, n](C& r) { (r.*steps)(n); }, name);
                SpendAtSpot(c, n, rule, name);
                return;
            }
            RefuseButtonsOf(c.gameObject, {op}); // none of them selected: the spot shakes
        });
        return *this;
    }

    /// A sequence lock: each button's press (while the rule lets it; else refused) plays sound
    /// effect 1, runs its visual step, appends its token to `buffer` and lights a press mark; the
    /// press of the solution's final token opens the lock (see Open) when the buffer holds the
    /// solution anywhere in it, and is otherwise a wrong entry where SequenceLock::Wrong says so:
    /// the buttons shake and the marks go out.
    RoomClass& Sequence(TextField<C> buffer, TextField<C> solution,
                        std::vector<SequenceButton<C>> buttons, SequenceRule<C> rule) {
        AddField(buffer);
        AddField(solution);
        std::vector<std::string> tokens;
        std::vector<std::string> ops;
        std::vector<TokenButton> checked;
        for (const auto& b : buttons) {
            tokens.push_back(b.token);
            ops.push_back(b.op);
            checked.push_back({b.op, b.token});
        }
        auto buf = buffer.member;
        auto sol = solution.member;
        auto lockOf = [sol, tokens](const C& c) {
            auto split = SequenceLock::Split(c.*sol, tokens);
            return SequenceLock(split ? *split : std::vector<std::string>{});
        };
        OnStart([lockOf, ops](C& c) {
            c.pressMarks.Build(c.world(), c.gameObject, ops, lockOf(c).Length());
        });
        for (auto& b : buttons)
            Handler(b.op,
                    [buf, lockOf, ops, rule, op = b.op, token = b.token, visual = b.visual](C& c) {
                        if (rule.pressWhile.Given() && !rule.pressWhile()) {
                            RefuseButtonsOf(c.gameObject, {op});
                            return;
                        }
                        PlaySE(kTap);
                        if (visual) (c.*visual)();
                        SequenceLock lock = lockOf(c);
                        if (lock.Press(c.*buf, token)) {
                            c.pressMarks.Clear();
                            Open(c, {rule.sets, rule.opened, rule.effects});
                            return;
                        }
                        c.pressMarks.Press(token);
                        if (token == lock.FinalToken() && lock.Wrong(c.pressMarks.Entered())) {
                            RefuseButtonsOf(c.gameObject, ops);
                            c.pressMarks.Clear();
                        }
                    });
        Lock(solution.name, "", rule.sets, rule.effects,
             SequenceSolutionCheck(solution.name, checked), rule.pressWhile);
        // Any button may be the one that completes the solution.
        if (kRecordsModel && !buttons.empty()) model_.back().op = buttons.front().op;
        return *this;
    }

    /// A grid of rows of pictures (colour grids, dials): a tap on a row's shown picture plays
    /// sound effect 1 and steps the row; `okOp` compares the rows with the solution and, when
    /// they match, opens the lock (see Open), else the rows and the Ok button shake. Every row
    /// starts afresh on creation.
    RoomClass& Grid(ColorGridLock C::*lock, GridLayout layout, TextField<C> solution,
                    std::string okOp, Opening<C> opening) {
        AddField(solution);
        made_.push_back([lock, layout](C& c) { c.*lock = ColorGridLock(layout); });
        for (std::size_t r = 0; r < layout.rows.size(); ++r) {
            for (std::size_t i = 0; i < layout.order.size(); ++i) {
                char s = layout.order[i];
                GridField(layout.Name(layout.pictureName, r, s), lock, r, i);
                Handler(layout.Name(layout.tapOp, r, s), [lock, r, s](C& c) {
                    PlaySE(kTap);
                    (c.*lock).Advance(r, s);
                });
            }
            AnswerField(layout.Name(layout.answerName, r), lock, r);
        }
        OnStart([lock](C& c) { (c.*lock).ResetAll(); });
        auto sol = solution.member;
        Handler(okOp, [lock, sol, opening, okOp](C& c) {
            if (!(c.*lock).Matches(c.*sol)) {
                Refuse((c.*lock).ShownPictures());
                RefuseButtonsOf(c.gameObject, {okOp});
                return;
            }
            Open(c, opening);
        });
        Lock(solution.name, okOp, opening.sets, opening.effects,
             GridSolutionCheck(solution.name, layout, okOp));
        return *this;
    }

    /// A digit-wheel lock over `store`: on creation (first step) each face shows its wheel;
    /// `ops.turn(i)` (unless the input flag is set) plays sound effect 1 and steps wheel i, 9
    /// wrapping to 0; `ops.enter` compares the faces with the solution and, when they match,
    /// opens the lock (see Open), else the wheels and the enter button shake. Nothing locks the
    /// wheels once open.
    RoomClass& Wheels(ObjectListField<C> faces, WheelStore store, TextField<C> solution,
                      Opening<C> opening, WheelOps ops = {}) {
        AddField(faces);
        AddField(solution);
        auto fm = faces.member;
        auto wheels = [fm, store](C& c, Global& g) { return WheelLock(g.*store.wheels, c.*fm); };
        OnAwake([wheels](C& c) {
            if (Global* g = Global::instance) wheels(c, *g).ShowAll();
        });
        HandlerWith<int>(
            ops.turn, engine::ArgKind::Int,
            [wheels, store, op = name_ + "." + ops.turn](C& c, int i) {
                Global* g = Global::instance;
                if (!g || g->*store.input) return;
                WheelLock lock = wheels(c, *g);
                if (!lock.Has(i)) {
                    LogError(c, op + ": wheel " + std::to_string(i) + " is not one of the " +
                                    std::to_string(lock.Count()) + " wheels; the tap is ignored");
                    return;
                }
                PlaySE(kTap);
                lock.Turn(i);
            });
        auto sol = solution.member;
        Handler(ops.enter, [fm, sol, opening, enter = ops.enter](C& c) {
            if (!WheelLock::Reads(c.*fm, c.*sol)) {
                for (const engine::ObjectRef& face : c.*fm)
                    Refuse(TappedThingOf(face));
                RefuseButtonsOf(c.gameObject, {enter});
                return;
            }
            Open(c, opening);
        });
        Lock(solution.name, ops.enter, opening.sets, opening.effects,
             WheelSolutionCheck(solution.name, faces.name, ops.turn, ops.enter));
        return *this;
    }

    /// A keypad: on creation (first step) the position goes to 0 and the display's text becomes
    /// the template. A key plays sound effect 1 and, unless the display reads "CLEAR", fills the
    /// next placeholder with its character (a full display ignores it; "ERROR" first brings the
    /// template back). Clear brings the template back. Enter, when the display equals the code,
    /// shows "CLEAR" and opens the lock (see Open); a wrong code changes nothing but the display
    /// and the enter key shake.
    RoomClass& Keypad(KeypadFields<C> f, Opening<C> opening, KeypadOps ops = {}) {
        AddField(f.display);
        AddField(f.answer);
        AddField(f.counter);
        AddField(f.blank);
        auto pad = [disp = f.display.member, at = f.counter.member, tmpl = f.blank.member](C& c) {
            return KeypadLock(c.*disp, c.*at, c.*tmpl);
        };
        OnAwake([pad](C& c) { pad(c).Reset(); });
        HandlerWith<std::string>(ops.key, engine::ArgKind::String,
                                 [pad, op = name_ + "." + ops.key](C& c, const std::string& key) {
                                     if (key.size() != 1) {
                                         LogError(c, op + ": the key \"" + key +
                                                         "\" is not one character; the tap is "
                                                         "ignored");
                                         return;
                                     }
                                     PlaySE(kTap);
                                     pad(c).Press(key[0]);
                                 });
        Handler(ops.clear, [pad](C& c) { pad(c).Clear(); });
        Handler(ops.enter, [pad, disp = f.display.member, ans = f.answer.member, opening,
                            enter = ops.enter](C& c) {
            if (pad(c).Enter(c.*ans)) {
                Open(c, opening);
            } else if (!pad(c).Cleared()) {
                Refuse(c.*disp);
                RefuseButtonsOf(c.gameObject, {enter});
            }
        });
        Lock(f.answer.name, ops.enter, opening.sets, opening.effects,
             KeypadSolutionCheck(f.answer.name, f.display.name, ops.key, ops.enter));
        return *this;
    }

    engine::ClassInfo Build() {
        struct Factory {
            std::shared_ptr<const RoomRecipe> recipe;
            std::vector<std::function<void(C&)>> made;
        };
        const Factory* factory = Keep(Factory{std::shared_ptr<const RoomRecipe>(recipe_), made_});
        if constexpr (kRecordsModel) RegisterModel(name_, model_, objects_);
        b_.Create([factory]() -> std::unique_ptr<engine::Controller> {
            auto c = std::make_unique<C>();
            for (const auto& f : factory->made)
                f(*c);
            static_cast<RoomController&>(*c).recipe_ = factory->recipe;
            return c;
        });
        return b_.Build();
    }

  private:
    /// A lock opens: sound effect 0, its flag set, the room's own steps, its further effects,
    /// then one save of the whole record.
    static void Open(C& c, const Opening<C>& opening) {
        PlaySE(kSuccess);
        if (opening.sets) c.Perform(SetFlag(opening.sets));
        if (opening.opened) RunOwn(c, opening.opened, "the lock's opening");
        Perform(c, opening.effects);
        c.Perform(Save());
    }
    void UseMove(const std::string& op, int n, const Effects& first) {
        if constexpr (kRecordsModel) {
            Effects all = first;
            all.push_back(SpendItem(n));
            model_.push_back({ModelMove::Kind::Use, op, {}, n, std::move(all)});
        }
    }
    static void Perform(C& c, const Effects& effects) {
        for (const Effect& e : effects)
            c.Perform(e);
    }
    /// The end of a use spot: the rule's first effects, the item spent, the rule's own steps.
    static void SpendAtSpot(C& c, int n, const UseRule<C>& rule, const std::string& op) {
        Perform(c, rule.first);
        c.Perform(SpendItem(n));
        if (rule.then) RunOwn(c, rule.then, op);
    }
    /// Runs the room's own steps of handler `op`; steps that change the saved progress (which
    /// only the parts' effects may do) write one error line naming the change.
    template <class Fn> static void RunOwn(C& c, Fn fn, const std::string& op) {
        const Global* g = Global::instance;
        if (!g) {
            Call(c, fn);
            return;
        }
        const ProgressSnapshot before = ProgressSnapshot::Of(*g);
        Call(c, fn);
        if (Global::instance != g) return;
        const ProgressSnapshot after = ProgressSnapshot::Of(*g);
        if (!(after == before))
            LogError(c, c.gameObject.Name() + ": " + op +
                            " changed the saved progress by itself (" + after.ChangeFrom(before) +
                            "); only the effects its class table declares may change it");
    }
    static void Call(C& c, void (C::*fn)()) { (c.*fn)(); }
    template <class Fn> static void Call(C& c, const Fn& fn) { fn(c); }
    template <class T> void AddField(FieldRef<C, T> f) {
        // Two parts may share a field (a door and the back handlers that shut it).
        if (!fieldNames_.insert(f.name).second) return;
        b_.Field(f.name, f.member);
    }
    /// The field as a member of the base, which every controller of this class is.
    static ObjectMember Base(engine::ObjectRef C::*m) { return static_cast<ObjectMember>(m); }
    void AddOpName(const std::string& name) {
        [[maybe_unused]] bool fresh = opNames_.insert(name).second;
        assert(fresh && "two parts of one room register the same handler name");
    }
    /// Keeps what a class table's entry needs for as long as the program runs (the tables are
    /// never dropped), so the entry itself holds only a pointer.
    template <class T> static const T* Keep(T value) {
        auto kept = std::make_shared<const T>(std::move(value));
        KeepForever(kept);
        return kept.get();
    }
    /// A part's step kept for good and reached through a plain pointer: each lambda of a part
    /// adds its call and its destruction, not the copying table of a std::function.
    template <class F> static RoomRecipe::Step Step(F fn) {
        return [f = Keep(std::move(fn))](RoomController& c) { (*f)(static_cast<C&>(c)); };
    }
    /// Registers a handler; `available` (when given) tells whether a tap would do anything.
    template <class F> void Handler(std::string name, F fn, Cond available = {}) {
        AddHandler(std::move(name), Step(std::move(fn)), std::move(available));
    }
    /// The room's own code (Run) and the class table call the same step, kept in the recipe.
    void AddHandler(std::string name, RoomRecipe::Step step, Cond available) {
        AddOpName(name);
        if (kRecordsModel && available.Given()) Sees(ModelObject::Kind::Cue, "", available, name);
        const RoomRecipe::Step* kept = &(recipe_->handlers[name] = step);
        engine::SmallFunction<bool(const engine::Controller&)> can;
        if (available.Given())
            can = [cond = Keep(std::move(available))](const engine::Controller&) {
                return (*cond)();
            };
        b_.Op(
            std::move(name), engine::ArgKind::None,
            [kept](engine::Controller& c, const engine::Arg&) {
                (*kept)(static_cast<RoomController&>(c));
            },
            can);
    }
    /// Registers a handler whose argument is authored with its buttons.
    template <class T, class F> void HandlerWith(std::string name, engine::ArgKind kind, F fn) {
        AddOpName(name);
        b_.Op(std::move(name), kind,
              [f = Keep(std::move(fn))](engine::Controller& c, const engine::Arg& a) {
                  if (auto* v = std::get_if<T>(&a)) (*f)(static_cast<C&>(c), *v);
              });
    }
    template <class F> void OnAwake(F fn) { recipe_->awake.push_back(Step(std::move(fn))); }
    template <class F> void OnStart(F fn) { recipe_->start.push_back(Step(std::move(fn))); }
    void Lock(const char* solutionField, std::string openOp, bool Global::*sets,
              const Effects& effects, engine::ClassCheck check, Cond pressWhile = {}) {
        assert(!hasLock_ && "one lock per room class: the driver reports one solution per class");
        hasLock_ = true;
        SetsFlag(openOp, sets, true);
        Declare(openOp, effects);
        if constexpr (kRecordsModel) {
            Effects all{SetFlag(sets)};
            all.insert(all.end(), effects.begin(), effects.end());
            all.push_back(Save());
            const Cond shut = sets ? !IsSet(sets) : Cond{};
            model_.push_back({ModelMove::Kind::Lock, openOp,
                              pressWhile.Given() ? pressWhile && shut : shut, -1, std::move(all)});
        }
        b_.Check(std::move(check));
        b_.Solution(AuthoredSolution(solutionField));
    }
    /// The facts of effects that handler `op` performs, for the checks and the tools.
    void Declare(const std::string& op, const Effects& effects) {
        using K = engine::ProgressFact::Kind;
        for (const Effect& e : effects) {
            recipe_->findsItem |= e.kind == Effect::Kind::Place || e.kind == Effect::Kind::Spend;
            recipe_->findsMove |= e.kind == Effect::Kind::Move;
            switch (e.kind) {
            case Effect::Kind::Set:
                SetsFlag(op, e.flag, false);
                break;
            case Effect::Kind::Clear:
                SetsFlag(op, e.flag, false, K::Clears);
                break;
            case Effect::Kind::Place:
                ItemFact(K::Places, op, e.item);
                break;
            case Effect::Kind::Spend:
                ItemFact(K::Spends, op, e.item);
                break;
            case Effect::Kind::Move:
                b_.Fact({K::Moves, op, e.room});
                break;
            case Effect::Kind::Save:
                break;
            }
        }
    }
    RoomClass& ItemFact(engine::ProgressFact::Kind kind, std::string op, int n) {
        b_.Fact({kind, op, "", n});
        if (!ItemCatalogue::IsRealItem(n)) b_.Check(UnknownItemCheck(op, n));
        return *this;
    }
    void SetsFlag(std::string op, bool Global::*flag, bool byLock,
                  engine::ProgressFact::Kind kind = engine::ProgressFact::Kind::Sets) {
        const char* key = Global::FlagName(flag);
        b_.Fact({kind, op, key ? key : "", -1, byLock});
        if (!key) b_.Check(UnknownFlagCheck(op, byLock));
    }
    void GridField(std::string name, ColorGridLock C::*lock, std::size_t r, std::size_t i) {
        if (!fieldNames_.insert(name).second) return;
        b_.Field(
            std::move(name), engine::FieldKind::Object,
            [lock, r, i](engine::Controller& c, const engine::FieldValue& v) {
                auto& pics = (static_cast<C&>(c).*lock).pictures;
                if (auto* ref = std::get_if<engine::ObjectRef>(&v); ref && r < pics.size())
                    pics[r][i] = *ref;
            },
            [lock, r, i](const engine::Controller& c) {
                return engine::FieldValue((static_cast<const C&>(c).*lock).pictures[r][i]);
            });
    }
    void AnswerField(std::string name, ColorGridLock C::*lock, std::size_t r) {
        if (!fieldNames_.insert(name).second) return;
        b_.Field(
            std::move(name), engine::FieldKind::String,
            [lock, r](engine::Controller& c, const engine::FieldValue& v) {
                auto& answers = (static_cast<C&>(c).*lock).answers;
                if (auto* s = std::get_if<std::string>(&v); s && r < answers.size())
                    answers[r] = *s;
            },
            [lock, r](const engine::Controller& c) {
                return engine::FieldValue((static_cast<const C&>(c).*lock).answers[r]);
            });
    }

    std::string name_;
    engine::ClassBuilder<C> b_;
    std::shared_ptr<RoomRecipe> recipe_;
    std::vector<std::function<void(C&)>> made_;
    std::vector<ModelMove> model_;
    std::vector<ModelObject> objects_;
    void Sees(ModelObject::Kind kind, const std::string& field, Cond when, std::string open = {}) {
        if constexpr (kRecordsModel)
            objects_.push_back({kind, field, std::move(when), std::move(open)});
    }
    std::set<std::string> fieldNames_;
    std::set<std::string> opNames_;
    bool hasLock_ = false;
};

} // namespace game::room
