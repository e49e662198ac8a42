function test_solve(work)
% TEST_SOLVE  tarn.solve against linear solutions known in closed form, the
% first-order accuracy of every solution on the models' own equations, the
% Blanchard-Kahn failures (raised, or returned in info) and unit roots. Every
% model is solved by both methods, the QZ decomposition and cyclic
% reduction, which must agree. The models of models/ are compiled into the
% folder `work`.
models = fullfile(fileparts(mfilename('fullpath')), 'models');
load_model = @(name) tarn.compile(fullfile(models, [name '.tarn']), fullfile(work, name));

% An AR(1) and a forward-looking variable: x = a*x(-1) + e, p = x/(1 - a*b).
M = load_model('forward');
p = struct('a', 0.9, 'b', 0.5, 'sigma', 0.02);
[sol, info] = solve_both(M, p, tarn.steady(M, p));
expect(info, struct('code', 0, 'id', '', 'message', ''), 'info on success');
expect(sol.state_names, {'x(-1)'}, 'AR(1) states');
expect_close(sol.ghx(var_rows(sol, {'x', 'p'})), [p.a; p.a / (1 - p.a*p.b)], 'AR(1) ghx');
expect_close(sol.ghu(var_rows(sol, {'x', 'p'})), [1; 1 / (1 - p.a*p.b)], 'AR(1) ghu');
expect_close(sol.sd, 0.02, 'shock sd');
expect_close(sol.Sigma_e, 0.02^2, 'shock covariance');
expect(sol.distributions, {'normal'}, 'shock distributions');
expect(sol.stationary, [true; true], 'stationary AR(1)');
expect_close(abs(sol.eigenvalues(1)), p.a, 'AR(1) root');

% A unit root in the predetermined x (a = 1): x is a random walk and p = x/(1 - b),
% both nonstationary. Within qz_criterium of 1 a root counts as stable, so a
% slightly explosive x is taken as one too, unless the criterium is tighter.
q = struct('a', 1, 'b', 0.5, 'sigma', 0.02);
sol = solve_both(M, q, struct('x', 0, 'p', 0));
expect_close(sol.ghx(var_rows(sol, {'x', 'p'})), [1; 2], 'random walk ghx');
expect(sol.stationary, [false; false], 'random walk is not stationary');
q.a = 1 + 1e-7;
sol = solve_both(M, q, struct('x', 0, 'p', 0));
expect(sol.stationary, [false; false], 'root within the criterium');
expect_error(@() tarn.solve(M, q, struct('x', 0, 'p', 0), struct('qz_criterium', 1 + 1e-8)), ...
             'tarn:solve:blanchardKahn', 'no stable solution');

% Blanchard-Kahn failures, each with the counts that name what failed, raised
% or, with two outputs, returned in info. A unit root in the forward-looking
% p (b = 1) pins nothing down. A random-walk level that an indeterminate
% forward-looking variable moves (level_indeterminate; the price level of a
% Taylor rule with phipi < 1) is not the cause: the message says that the
% solution is indeterminate.
bk = 'tarn.solve: Blanchard-Kahn conditions fail: ';
taylor = struct('beta', 0.99, 'kappa', 0.1, 'phipi', 0.5, 'rho', 0.5, 'sigma', 0.01);
cases = {
  'forward', struct('a', 1.5, 'b', 0.5, 'sigma', 0.02), 4, 'tarn:solve:blanchardKahn', [bk '2 eigenvalue(s) of modulus above 1 for 1 forward-looking variable(s) (0 stable root(s) for 1 predetermined variable(s)): no stable solution']
  'forward', struct('a', 0.9, 'b', 2, 'sigma', 0.02),   5, 'tarn:solve:blanchardKahn', [bk '0 eigenvalue(s) of modulus above 1 for 1 forward-looking variable(s) (2 stable root(s) for 1 predetermined variable(s)): the solution is indeterminate']
  'forward', struct('a', 0.9, 'b', 1, 'sigma', 0.02),   5, 'tarn:solve:unitRoot',       [bk 'the model has 1 unit root(s) (generalised eigenvalue of modulus 1 within 1e-06) that leave the solution undetermined: counted as stable they make 2 stable root(s) for 1 predetermined variable(s)']
  'level_indeterminate', struct('a', 2, 'sigma', 0.01), 5, 'tarn:solve:blanchardKahn', [bk '0 eigenvalue(s) of modulus above 1 for 1 forward-looking variable(s) (2 stable root(s) for 1 predetermined variable(s)): the solution is indeterminate']
  'taylor_price_level', taylor,                         5, 'tarn:solve:blanchardKahn', [bk '1 eigenvalue(s) of modulus above 1 for 2 forward-looking variable(s) (3 stable root(s) for 2 predetermined variable(s)): the solution is indeterminate']
};
for i = 1:size(cases, 1)
  M = load_model(cases{i, 1});
  zero = cell2struct(num2cell(zeros(numel(M.variables), 1)), {M.variables.name}, 1);
  for method = {'qz', 'cycle_reduction'}
    options = struct('method', method{1});
    expect_error(@() tarn.solve(M, cases{i, 2}, zero, options), cases{i, 4}, cases{i, 5});
    [sol, info] = tarn.solve(M, cases{i, 2}, zero, options);
    expect({sol, info.code, info.id, strncmp(info.message, cases{i, 5}, numel(cases{i, 5}))}, ...
           {[], cases{i, 3}, cases{i, 4}, true}, sprintf('info of failure %d', i));
  end
end
% With phipi > 1 the Taylor rule determines the solution, and only the
% price level moves with the unit root.
taylor.phipi = 1.5;
sol = solve_both(M, taylor, zero);
expect(sol.vars(~sol.stationary), {'p'}, 'the Taylor rule''s price level is the nonstationary variable');
M = load_model('forward');
near = struct('x', 1e-4, 'p', 1e-3);   % residuals 1e-5 and 5e-4
[~, info] = tarn.solve(M, p, near);
expect({info.code, info.id}, {1, 'tarn:solve:badSteadyState'}, 'info for a point that is not a steady state');
[~, info] = tarn.solve(M, p, near, struct('steady_tol', 1e-3));
expect(info.code, 0, 'residuals within steady_tol');
expect_error(@() tarn.solve(M, p, struct('x', 0, 'p', 0), struct('qz_criterium', 1 + 1e-6, 'tol', 1)), ...
             'tarn:solve:unknownOption', 'unknown option ''tol''');
expect_error(@() tarn.solve(M, p, struct('x', 0, 'p', 0), struct('method', 'schur')), ...
             'tarn:solve:badMethod', 'options.method must be one of');

% The smallest economy with a nominal unit root: pi = rho*pi(-1) + e,
% p = p(-1) + pi; only p moves with it.
M = load_model('price_level');
p = struct('rho', 0.5, 'sigma', 0.01);
sol = solve_both(M, p, struct('pi', 0, 'p', 0));
rows = var_rows(sol, {'pi', 'p'});
states = [find(strcmp(sol.state_names, 'pi(-1)')), find(strcmp(sol.state_names, 'p(-1)'))];
expect_close(sol.ghx(rows, states), [p.rho 0; p.rho 1], 'price level ghx');
expect_close(sol.ghu(rows), [1; 1], 'price level ghu');
expect(sol.stationary(rows), [true; false], 'only the price level is nonstationary');
% A criterium so tight that cyclic reduction cannot resolve the unit root
% from it in its steps: asked for, it gives way to QZ, and says so.
lastwarn('');
tight = tarn.solve(M, p, struct('pi', 0, 'p', 0), struct('method', 'cycle_reduction', 'qz_criterium', 1 + 1e-13));
[~, id] = lastwarn();
expect({tight.method, id}, {'qz', 'tarn:solve:cycleReduction'}, 'cyclic reduction that gives way to QZ');
expect_close(tight.ghx, sol.ghx, 'the solution QZ gives instead', 1e-12);

% Correlated shocks: sd_a*sd_b*corr off the diagonal of sol.Sigma_e. They
% are declared on one line, u before e: the solution alone orthogonalises
% them in that order, so u moves e and e moves only itself.
M = load_model('correlated');
p = struct('rho', 0.5, 'sigma_e', 0.01, 'sigma_u', 0.02);
sol = tarn.solve(M, p, tarn.steady(M, p));
expect_close(sol.Sigma_e, [1e-4, -8e-5; -8e-5, 4e-4], 'covariance of correlated shocks');
impact = @(r) [r.x, r.w];
expected = [-0.4 * 0.01, 0.02; sqrt(1 - 0.4^2) * 0.01, 0];
expect_close([impact(tarn.irf(sol, 'u', 1)); impact(tarn.irf(sol, 'e', 1))], expected, ...
             'responses to shocks declared on one line, from the solution alone');
expect_close([impact(tarn.irf(M, sol, 'u', 1)); impact(tarn.irf(M, sol, 'e', 1))], expected, ...
             'responses to shocks declared on one line, given the model');
expect(sol.shock_order, [2; 1], 'the shocks in their order of declaration');

% A state that a definition holds at zero (a bond in zero net supply) has
% exactly zero responses, and so no shares in the variance decomposition.
M = load_model('zero_supply');
[ss, p] = tarn.steady(M);
sol = solve_both(M, p, ss);
b = var_rows(sol, {'b'});
expect({any(strcmp(sol.state_names, 'b(-1)')), sol.ghx(b, :), sol.ghu(b, :)}, ...
       {true, zeros(1, numel(sol.state_names)), zeros(1, 2)}, 'the constant bond''s responses');
vd = tarn.variance_decomposition(sol);
expect(isnan(vd.shares(b, :)), [true true], 'no shares of the constant bond');
expect(first_order_error(M, sol, 1e-6) < 2e-5, true, 'zero-supply bond first order');

% A derivative that is infinite at the steady state (sqrt at 0) is a failure
% that names it, not a meaningless solution.
M = load_model('root_of_zero');
[sol, info] = tarn.solve(M, struct('rho', 0.5, 'sigma', 0.01), struct('x', 0, 'y', 0));
expect({sol, info.code, info.id}, {[], 2, 'tarn:solve:notFinite'}, 'infinite derivative');
expect(isempty(strfind(info.message, '''process: definition y'' with respect to x[] is -Inf')), false, 'infinite derivative named');

% A static model: no states, the shock's impact only.
M = load_model('static');
p = struct('b', 2, 'y0', 3, 'sigma', 0.1);
sol = solve_both(M, p, tarn.steady(M, p));
expect_close(sol.ss, 3, 'static steady state');
expect(size(sol.ghx), [1 0], 'static ghx');
expect_close(sol.ghu, 2, 'static ghu');

% Two-period lags and leads, and x[inf] as a constant.
M = load_model('lags');
p = struct('a1', 0.5, 'a2', 0.3, 'xbar', 2, 'rho', 0.8, 'b', 0.9, 'sigma_e', 0.01, 'sigma_u', 0.02);
sol = solve_both(M, p, tarn.steady(M, p));
expect(sort(sol.state_names), sort({'x(-1)'; 'x(-2)'; 'w(-1)'}), 'lag states');
x1 = find(strcmp(sol.state_names, 'x(-1)'));
x2 = find(strcmp(sol.state_names, 'x(-2)'));
w1 = find(strcmp(sol.state_names, 'w(-1)'));
expect_close(sol.ss(var_rows(sol, {'x', 'd', 'w', 'p'})), [2; 0; 0; 0], 'lag model steady state');
expect_close(sol.ghx(var_rows(sol, {'x', 'd'}), [x1 x2]), [0.5 0.3; 0.5 0.3], 'AR(2) ghx');
c = 1 / (1 - p.b * p.rho^2);
expect_close(sol.ghx(var_rows(sol, {'w', 'p'}), w1), [p.rho; c*p.rho], 'two-period lead ghx');
expect_close(sol.ghu(var_rows(sol, {'x', 'w', 'p'}), :), [1 0; 0 1; 0 c], 'two-period ghu');
expect(first_order_error(M, sol, 1e-6) < 2e-5, true, 'lag model first order');

% The growth model with log utility and full depreciation, in levels:
% k = alpha*beta*z*k(-1)^alpha, c = (1-alpha*beta)*z*k(-1)^alpha, z = z(-1)^rho*exp(eps).
M = load_model('rbc_closed');
p = struct('alpha', 0.3, 'beta', 0.95, 'rho', 0.9, 'sigma', 0.01);
k = (p.alpha * p.beta) ^ (1 / (1 - p.alpha));
c = (1 - p.alpha * p.beta) * k^p.alpha;
ss = tarn.steady(M, p, struct('k', 0.2, 'c', 0.5));
expect_close([ss.k; ss.c; ss.lam; ss.U; ss.z; ss.lam_U_ratio], ...
             [k; c; 1/c; log(c) / (1 - p.beta); 1; p.beta], 'closed-form steady state');
sol = solve_both(M, p, ss);
states = [find(strcmp(sol.state_names, 'k(-1)')), find(strcmp(sol.state_names, 'z(-1)'))];
expect(numel(sol.state_names), 2, 'growth model states');
dk = [p.alpha, k * p.rho];            % d k / d [k(-1), z(-1)] = alpha*beta*[alpha*k^(alpha-1), k^alpha*rho]
dc = (1 - p.alpha * p.beta) * [p.alpha * k^(p.alpha - 1), k^p.alpha * p.rho];
expect_close(sol.ghx(var_rows(sol, {'k', 'c', 'z', 'lam_U_ratio'}), states), ...
             [dk; dc; 0, p.rho; 0, 0], 'closed-form ghx');
expect_close(sol.ghu(var_rows(sol, {'k', 'c', 'lam'})), [k; c; -1/c], 'closed-form ghu');
expect(first_order_error(M, sol, 1e-6) < 2e-5, true, 'growth model first order');

% A discount factor that depends on consumption: the multiplier's ratio moves.
M = load_model('endogenous_discount');
p = struct('alpha', 0.36, 'beta0', 0.99, 'psi', 0.05, 'delta', 0.1, 'rho', 0.9, 'sigma', 0.01);
ss = tarn.steady(M, p, struct('k', 3, 'c', 1, 'lam_U_ratio', 0.95));
expect_close(ss.lam_U_ratio, p.beta0 * (1 + ss.c)^(-p.psi), 'endogenous discount factor');
expect_close(ss.lam_U_ratio * (p.alpha * ss.k^(p.alpha - 1) + 1 - p.delta), 1, 'endogenous Euler equation');
sol = solve_both(M, p, ss);
% mu(t)/mu(t-1) = beta0*(1 + c(t-1))^(-psi): the ratio is a function of c(-1) alone.
c1 = strcmp(sol.state_names, 'c(-1)');
expect_close(sol.ghx(var_rows(sol, {'lam_U_ratio'}), :), -p.psi * p.beta0 * (1 + ss.c)^(-p.psi - 1) * c1(:)', ...
             'ratio of the multiplier');
expect(first_order_error(M, sol, 1e-6) < 2e-5, true, 'endogenous discounting first order');

% Several kinds of agent: many static variables eliminated before the QZ step.
M = load_model('three_kinds');
p = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'phi', 0.01, 'rho', 0.95, 'sigma', 0.01, ...
           'theta_a', 1.6, 'theta_b', 1.8, 'theta_c', 2, 'kbar_a', 10, 'kbar_b', 11, 'kbar_c', 12);
guess = struct('r', 0.035, 'w', 2.3, 'N', 0.9, 'K', 33);
for h = {'a', 'b', 'c'}
  guess.(['n_' h{1}]) = 0.3;
  guess.(['k_' h{1}]) = 11;
  guess.(['U_' h{1}]) = -100;
end
sol = solve_both(M, p, tarn.steady(M, p, guess));
expect(sort(sol.state_names), sort({'k_a(-1)'; 'k_b(-1)'; 'k_c(-1)'; 'z(-1)'}), 'three kinds states');
expect(first_order_error(M, sol, 1e-6) < 2e-5, true, 'three kinds first order');
fprintf('test_solve: all checks passed\n');
end

function [sol, info] = solve_both(M, p, ss)
% The solution by the QZ decomposition, checked against cyclic reduction's.
[sol, info] = tarn.solve(M, p, ss, struct('method', 'qz'));
cr = tarn.solve(M, p, ss, struct('method', 'cycle_reduction'));
expect({sol.method, cr.method, sol.state_names}, {'qz', 'cycle_reduction', cr.state_names}, 'the methods'' states');
expect_close(cr.ghx, sol.ghx, 'ghx by cyclic reduction', 1e-10);
expect_close(cr.ghu, sol.ghu, 'ghu by cyclic reduction', 1e-10);
expect(cr.stationary, sol.stationary, 'stationarity by cyclic reduction');
expect(tarn.solve(M, p, ss), sol, 'the default method on a small model');
end

function r = var_rows(sol, names)
% The rows of sol.ghx and sol.ghu of the variables `names`.
r = cellfun(@(v) find(strcmp(sol.vars, v)), names);
end
